// CCell: the abstract base of every cell. A cell holds a typed value (in the
// classes of TypedCells.h) and optionally a formula: its text and the node
// list it compiles to. Cells are members of shapes, text blocks, sections and
// rows; compiled formulas and the dependency registry reach them by address.
#pragma once

#include <memory>

#include "engine/cells/CellKinds.h"
#include "engine/cells/FormulaNode.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CArchiveEx;
class CFormulaEngine;
class CCellOwner;

// The texts of the generated formulas a cell makes only when they are asked
// for (CCell::SetGeneratedFormula): the parent-relative positions and sizes,
// "Parent.Width*%f" and "Parent.Height*%f" of the list's factor.
constexpr BYTE CELL_TEXT_STORED = 0;
constexpr BYTE CELL_TEXT_PARENT_WIDTH = 1;
constexpr BYTE CELL_TEXT_PARENT_HEIGHT = 2;

class CCell {
public:
    CCell() = default;
    CCell(const CCell&) = delete;
    CCell& operator=(const CCell&) = delete;
    // Forgets the cell's formula handle, if one was ever asked for, so that
    // compiled formulas naming the cell fail instead of reaching it. A cell
    // that a dependency registry recorded or that carries the registry mark
    // leaves every registry (CDependencyRegistry::RemoveCellEverywhere).
    virtual ~CCell();

    // A new cell of the same class with this cell's kind, state, text and
    // value, up to date and without compiled formula: a cloned formula cell
    // must be compiled again for its new shape.
    virtual std::unique_ptr<CCell> Clone() const = 0;
    // Takes kind byte, formula text and state byte of the other cell, marks
    // itself up to date and drops its own compiled formula; the typed classes
    // also take the value when the other cell is of their class.
    virtual void Copy(const CCell& other);

    // The cell record: value (every class but the connect and no-data cells),
    // kind byte, formula text when the kind has the formula bit. Serialize is
    // the class library's archive (its own string form), SerializeEx the
    // engine's stream (32-bit length strings). A loaded cell is up to date,
    // valid and unlocked, without compiled formula; its owner compiles it.
    // Short or damaged data throws CArchiveException(endOfFile).
    virtual void Serialize(CArchive& ar);
    virtual void SerializeEx(CArchiveEx& ar);

    // Evaluates when not up to date; the up-to-date bit is set first, so a
    // cycle of references ends at a cell already being evaluated. However
    // deep cells read one another, the call stack stays bounded
    // (CellEvaluation.cpp).
    virtual void Evaluate();
    // Evaluates whatever the up-to-date bit says.
    virtual void Recalculate();
    // For a reference met inside a running evaluation: keeps the engine's
    // cursor, and leaves the engine's ok flag as the inner evaluation left it
    // so that an error here fails the outer formula too.
    virtual void EvaluateDetached();

    // Display text of the value; "#ERROR!" when the valid bit is clear.
    virtual CString GetValueText() const = 0;
    // Full-precision text of the value, whatever the valid bit.
    virtual CString GetExactText() const = 0;
    // A relative value as text: prefix (the reference written as "Width*")
    // and "%lf" of the factor; a list of another length gives "%lf" of its
    // first node's number, no list at all "%lf" of the cell's number.
    virtual CString GetRelativeText(const CString& strPrefix) const;
    virtual double GetNumber() const = 0;
    // Address of the typed value; null for the connect and no-data cells.
    virtual void* GetValueAddress() = 0;
    // Stores an evaluation result whatever the lock says.
    virtual void SetResult(double dValue) = 0;
    // The text value: "" and ignored except in the string cell.
    virtual CString GetString() const;
    virtual void SetString(const CString& strText);
    // Relative values (ignored by the string cell). SetRelative makes the
    // value pRef's number times dFactor; SetFactor changes the factor, and
    // turns the cell into a constant when pRef's number is exactly 0.
    virtual void SetFactor(double dFactor);
    virtual void SetRelative(CCell* pRef, double dFactor);

    // Formula text. SetFormulaText drops the compiled list, clears the mark
    // 0x20 and the lock, and makes the cell a valid formula; it does not
    // compile. SetFormulaTextRaw only assigns the text.
    void SetFormulaText(const CString& strText);
    void SetFormulaTextRaw(const CString& strText);
    // A text the cell makes from its compiled list (SetGeneratedFormula)
    // is made at the first call.
    const CString& GetFormulaText() const
    {
        if (m_nTextForm != CELL_TEXT_STORED)
            MakeFormulaText();
        return m_pText ? *m_pText : EmptyText();
    }
    // Generated formulas of one number: the cell takes the compiled list,
    // which the caller registered as compiling the text would, and keeps
    // only the text's form (CELL_TEXT_*); the text is the form's pattern
    // with "%f" of the list's last node, made when first asked for.
    // Kind and state stay as SetFormulaText and SetKind left them.
    void SetGeneratedFormula(BYTE nTextForm, std::unique_ptr<CFormulaNodeList> pList);

    // Compiles the text for this cell of pShape when the kind has the formula
    // or generated bit: 1 on success (the new list replaces the old one and
    // a leading '=' locks the cell), 0 on failure (the old list stays).
    // Other kinds: 1 without doing anything. A formula that names no cell
    // and calls no function with a hidden shape operand compiles with a
    // null shape (cells that belong to no shape, tests).
    int CompileFormula(CCellOwner* pShape);
    // SetFormulaText followed by CompileFormula in one compile: 1 when the
    // text compiles for this cell of pShape, which then holds it as its
    // formula. On failure (0) the cell stays exactly as it was: kind, state,
    // text, compiled list and the references registered for it.
    int SetAndCompileFormula(const CString& strText, CCellOwner* pShape);

    // Back to a valid plain value; the current value stays.
    void Clear();
    // What the output writers store: the exact text of a plain value, the
    // relative text of a relative value, else the formula text.
    CString GetDisplayText(const CString& strPrefix) const;

    void DropCompiledFormula();
    BOOL IsUncompiled() const { return m_pFormula ? FALSE : TRUE; }
    // The compiled list (owned by the cell), or null.
    CFormulaNodeList* GetCompiledFormula() const { return m_pFormula.get(); }
    // Hands the cell a compiled list (null drops the old one).
    void SetCompiledFormula(std::unique_ptr<CFormulaNodeList> pList);

    BOOL IsFormula() const { return (m_nKind & CELL_KIND_FORMULA) ? TRUE : FALSE; }
    BOOL IsRelative() const { return (m_nKind & CELL_KIND_RELATIVE) ? TRUE : FALSE; }
    BOOL IsPlainValue() const { return (m_nKind & CELL_KIND_VALUE) ? TRUE : FALSE; }
    BOOL HasFlag8() const { return (m_nKind & CELL_KIND_GENERATED) ? TRUE : FALSE; }
    // A formula carrying the mark 0x20.
    BOOL IsFlag20Formula() const;
    // The kind byte masked with 0x8F.
    BYTE GetKindBits() const { return static_cast<BYTE>(m_nKind & CELL_KIND_BITS_MASK); }
    // The whole kind byte, marks included.
    BYTE GetKind() const { return m_nKind; }
    // 0x08 and 0x80 are ORed in; any other kind replaces every bit but the
    // marks 0x10, 0x20 and 0x40 (so 0x01, 0x02 and 0x04 clear 0x08 and 0x80).
    void SetKind(BYTE nKind);

    // Marks.
    void SetRegistryMark() { m_nKind |= CELL_KIND_REGISTERED; }
    void SetFlag20() { m_nKind |= CELL_KIND_MANAGED; }
    void SetNoDependency() { m_nKind |= CELL_KIND_NO_DEPENDENCY; }
    BOOL HasRegistryMark() const { return (m_nKind & CELL_KIND_REGISTERED) ? TRUE : FALSE; }
    BOOL HasNoDependency() const { return (m_nKind & CELL_KIND_NO_DEPENDENCY) ? TRUE : FALSE; }
    void ClearRegistryMark() { m_nKind &= static_cast<BYTE>(~CELL_KIND_REGISTERED); }
    void ClearFlag20() { m_nKind &= static_cast<BYTE>(~CELL_KIND_MANAGED); }
    // Clears 0x10 and 0x20 together.
    void ClearMarks() { m_nKind &= static_cast<BYTE>(~(CELL_KIND_REGISTERED | CELL_KIND_MANAGED)); }

    // State.
    BYTE GetState() const { return m_nState; }
    BOOL IsUpToDate() const { return (m_nState & CELL_STATE_UP_TO_DATE) ? TRUE : FALSE; }
    void SetUpToDate(BOOL bSet = TRUE) { SetStateBit(CELL_STATE_UP_TO_DATE, bSet); }
    BOOL IsLocked() const { return (m_nState & CELL_STATE_LOCKED) ? TRUE : FALSE; }
    void SetLocked(BOOL bSet = TRUE) { SetStateBit(CELL_STATE_LOCKED, bSet); }
    BOOL IsValid() const { return (m_nState & CELL_STATE_VALID) ? TRUE : FALSE; }
    void SetValid(BOOL bSet = TRUE) { SetStateBit(CELL_STATE_VALID, bSet); }

protected:
    // The value part of the record, written before the kind byte.
    virtual void SerializeValue(CArchive& ar) = 0;
    virtual void SerializeValueEx(CArchiveEx& ar) = 0;
    // Stores a successful evaluation's result: SetResult with the number; the
    // string cell takes the text.
    virtual void StoreResult(const CFormulaValue& value);
    // The error text, "#ERROR!".
    static CString ErrorText();
    // "NO DATA".
    static CString NoDataText();

private:
    void SetStateBit(BYTE nBit, BOOL bSet);
    // Writes the text of the form into the cell's text, from the list it was
    // generated with, before anything changes the list or reads the text.
    void MakeFormulaText() const;
    // The text every cell without a stored text reads.
    static const CString& EmptyText();
    // The cell's own text, made on first need. Once made it stays for the
    // cell's life, so that a reference GetFormulaText handed out keeps
    // naming the cell's text whatever is stored later.
    CString& OwnText() const;
    // Stores a text; an empty one allocates nothing in a cell without text.
    void StoreText(const CString& strText);
    void StoreText(CString&& strText);
    void EmptyStoredText();
    // Steps 2 to 6 of an evaluation (after the up-to-date test).
    void RunEvaluation();
    // Evaluates the compiled list and stores the result and the valid bit;
    // a walk being given up leaves the cell unfinished instead.
    void ComputeFormula(CFormulaEngine& engine);
    // Takes up the cells put off by the walk this cell began, then finishes
    // the walk (CellEvaluation.cpp).
    void FinishWalk(CFormulaEngine& engine);

    // The formula text, or null while the cell never held one: most cells
    // never do, and a text held by value made every cell 24 bytes larger.
    // Made late for a generated text form.
    mutable std::unique_ptr<CString> m_pText;
    std::unique_ptr<CFormulaNodeList> m_pFormula;  // the compiled text, or null
    BYTE m_nKind = CELL_KIND_NEW;
    BYTE m_nState = CELL_STATE_NEW;
    // Set by CFormulaHandles once a handle was handed out for the cell; the
    // destructor then retires it. Ordinary cells never pay for the table.
    BYTE m_bHasHandle = 0;
    // Set by CDependencyRegistry when it first records the cell, as a target
    // or as a dependent, and never cleared: the registry mark alone does not
    // say it, since Copy and loading replace the whole kind byte. The
    // destructor then takes the cell out of every registry; ordinary cells
    // never pay for the lookups.
    BYTE m_bRecorded = 0;
    // Set while a walk is retried after the cell, put off, failed: the walk
    // fails where it meets the cell (CellEvaluation.cpp).
    BYTE m_bPutOffFailed = 0;
    // The form the text is still to be made from (CELL_TEXT_*), or
    // CELL_TEXT_STORED when it holds the text.
    mutable BYTE m_nTextForm = CELL_TEXT_STORED;

    friend class CFormulaHandles;
    friend class CDependencyRegistry;
    friend class CFormulaEngine;
};
