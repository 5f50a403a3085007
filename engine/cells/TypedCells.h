// The seven typed cells. They differ only in the value they hold and in how
// it is shown, converted and stored: double, 32-bit integer, byte, boolean,
// text, the connect (glue) cell that holds a reference to another cell, and
// the placeholder cell without value.
#pragma once

#include "engine/cells/Cell.h"

// The common numeric cell: coordinates, sizes, angles.
class CDoubleCell : public CCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    void Copy(const CCell& other) override;
    CString GetValueText() const override;  // "%.3f"
    CString GetExactText() const override;  // "%lf"; "%e" above 100000
    double GetNumber() const override { return m_dValue; }
    void* GetValueAddress() override { return &m_dValue; }
    void SetResult(double dValue) override { m_dValue = dValue; }

    double GetValue() const { return m_dValue; }
    // Stores the value unless the cell is locked: 0 stored, 1 refused.
    int SetValue(double dValue);

protected:
    void SerializeValue(CArchive& ar) override;
    void SerializeValueEx(CArchiveEx& ar) override;

private:
    double m_dValue = 0.0;
};

// Font indexes and other integer attributes.
class CIntCell : public CCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    void Copy(const CCell& other) override;
    CString GetValueText() const override;  // "%d"
    CString GetExactText() const override;  // "%d"
    double GetNumber() const override { return m_nValue; }
    void* GetValueAddress() override { return &m_nValue; }
    // Rounds to the nearest integer, halves away from zero (0.5000001).
    void SetResult(double dValue) override;

    int32_t GetValue() const { return m_nValue; }
    int SetValue(int32_t nValue);

protected:
    void SerializeValue(CArchive& ar) override;
    void SerializeValueEx(CArchiveEx& ar) override;

private:
    int32_t m_nValue = 0;
};

// Colour indexes, style bits, alignments.
class CByteCell : public CCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    void Copy(const CCell& other) override;
    CString GetValueText() const override;  // "%d"
    CString GetExactText() const override;  // "%d"
    double GetNumber() const override { return m_nValue; }
    void* GetValueAddress() override { return &m_nValue; }
    // Truncates toward zero and keeps the low 8 bits (300.7 gives 44).
    void SetResult(double dValue) override;

    BYTE GetValue() const { return m_nValue; }
    int SetValue(BYTE nValue);

protected:
    void SerializeValue(CArchive& ar) override;
    void SerializeValueEx(CArchiveEx& ar) override;

    BYTE m_nValue = 0;
};

// Flags (a section's visibility, the flip cells): a byte shown as TRUE/FALSE.
class CBoolCell : public CByteCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    CString GetValueText() const override;  // "TRUE" / "FALSE"
    CString GetExactText() const override;
};

// Texts (a shape's text).
class CStringCell : public CCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    void Copy(const CCell& other) override;
    CString GetValueText() const override;                             // the text
    CString GetExactText() const override;                             // the text in double quotes
    CString GetRelativeText(const CString& strPrefix) const override;  // ""
    double GetNumber() const override { return 0.0; }
    void* GetValueAddress() override { return &m_strValue; }
    void SetResult(double) override {}
    CString GetString() const override { return m_strValue; }
    void SetString(const CString& strText) override { m_strValue = strText; }
    void SetFactor(double) override {}
    void SetRelative(CCell*, double) override {}

    const CString& GetValue() const { return m_strValue; }
    int SetText(const CString& strText);

protected:
    void SerializeValue(CArchive& ar) override;
    void SerializeValueEx(CArchiveEx& ar) override;
    void StoreResult(const CFormulaValue& value) override;

private:
    CString m_strValue;
};

// A glue cell of a shape: it names the X or Y cell of a connection point of
// the glue target. The cell holds a checked reference, never that cell's
// address in its 32-bit value: numeric results written into it are ignored,
// no address is ever rebuilt from a number, and a target that is destroyed
// reads back as null. The cell itself reports -1 and "NO DATA"; its record has
// no value.
class CConnectCell : public CCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    void Copy(const CCell& other) override;
    CString GetValueText() const override;  // "NO DATA"
    CString GetExactText() const override;  // "NO DATA"
    double GetNumber() const override { return -1.0; }
    void* GetValueAddress() override { return nullptr; }
    void SetResult(double) override {}

    // The target cell, or null when none was set or it no longer exists.
    CCell* GetTarget() const;
    void SetTarget(CCell* pTarget);

protected:
    void SerializeValue(CArchive&) override {}
    void SerializeValueEx(CArchiveEx&) override {}

private:
    FormulaHandle m_hTarget = 0;  // 0: no target
};

// A placeholder cell without a value.
class CNoDataCell : public CCell {
public:
    std::unique_ptr<CCell> Clone() const override;
    CString GetValueText() const override;  // "NO DATA"
    CString GetExactText() const override;  // "NO DATA"
    double GetNumber() const override { return -1.0; }
    void* GetValueAddress() override { return nullptr; }
    void SetResult(double) override {}

protected:
    void SerializeValue(CArchive&) override {}
    void SerializeValueEx(CArchiveEx&) override {}
};
