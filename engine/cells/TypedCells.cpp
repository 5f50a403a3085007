// The typed cells: value storage, display and exact texts, result
// conversion and the value field of the cell record.
#include "engine/cells/TypedCells.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/FormulaHandles.h"
#include "platform/base/Archive.h"
#include "platform/base/NumberText.h"

namespace {

// Value side of the typed cells: cloning, copying, texts, conversion of results and the value's
// field in both archive kinds. Clone goes through CloneAs, which makes a default cell of the exact
// class and lets Copy fill it. Copy runs the base class part first, then takes over the value if
// the class holds one. Display texts give way to the error text while a cell is not valid; exact
// texts do not look at validity. Setters that return an int refuse a locked cell with 1, while
// calculated results are written without asking for the lock.
template <class TCell>
std::unique_ptr<CCell> CloneAs(const TCell& cell)
{
    auto pClone = std::make_unique<TCell>();
    pClone->Copy(cell);
    return pClone;
}

}  // namespace

// CDoubleCell

std::unique_ptr<CCell> CDoubleCell::Clone() const
{
    return CloneAs(*this);
}

void CDoubleCell::Copy(const CCell& other)
{
    CCell::Copy(other);
    // A source of another cell type fails the cast: the base part has been copied by then, and the
    // value here stays as it was.
    if (auto pOther = dynamic_cast<const CDoubleCell*>(&other))
        m_dValue = pOther->m_dValue;
}

CString CDoubleCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    CString strText;
    strText.Format("%.3f", m_dValue);
    return strText;
}

CString CDoubleCell::GetExactText() const
{
    CString strText;
    // The limit itself keeps the fixed form: 100000 gives 100000.000000, while 250000 gives
    // 2.500000e+05.
    if (m_dValue > 100000.0)
        strText.Format("%e", m_dValue);
    else
        strText.Format("%lf", m_dValue);
    return strText;
}

int CDoubleCell::SetValue(double dValue)
{
    if (IsLocked())
        return 1;
    m_dValue = dValue;
    return 0;
}

void CDoubleCell::SerializeValue(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dValue;
    else
        ar >> m_dValue;
}

void CDoubleCell::SerializeValueEx(CArchiveEx& ar)
{
    if (ar.IsStoring())
        ar.WriteDouble(m_dValue);
    else
        m_dValue = ar.ReadDouble();
}

// CIntCell

std::unique_ptr<CCell> CIntCell::Clone() const
{
    return CloneAs(*this);
}

void CIntCell::Copy(const CCell& other)
{
    CCell::Copy(other);
    if (auto pOther = dynamic_cast<const CIntCell*>(&other))
        m_nValue = pOther->m_nValue;
}

CString CIntCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    return GetExactText();
}

CString CIntCell::GetExactText() const
{
    CString strText;
    strText.Format("%d", m_nValue);
    return strText;
}

void CIntCell::SetResult(double dValue)
{
    // The conversion drops the fraction, so half a unit is added away from zero first: 2.5 becomes
    // 3.0000001 and gives 3, -2.5 gives -3, 2.4 gives 2. The small surplus also lifts values that
    // arithmetic left just under a half, such as 2.49999995.
    m_nValue = platform::DoubleToInt(dValue < 0.0 ? dValue - 0.5000001 : dValue + 0.5000001);
}

int CIntCell::SetValue(int32_t nValue)
{
    if (IsLocked())
        return 1;
    m_nValue = nValue;
    return 0;
}

void CIntCell::SerializeValue(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Written as a plain int, the type the loading branch reads back; both must change
        // together or the fields after this one shift.
        ar << static_cast<int>(m_nValue);
    } else {
        int nValue = 0;
        ar >> nValue;
        m_nValue = nValue;
    }
}

void CIntCell::SerializeValueEx(CArchiveEx& ar)
{
    if (ar.IsStoring())
        ar.WriteInt(m_nValue);
    else
        m_nValue = ar.ReadInt();
}

// CByteCell

std::unique_ptr<CCell> CByteCell::Clone() const
{
    return CloneAs(*this);
}

void CByteCell::Copy(const CCell& other)
{
    CCell::Copy(other);
    if (auto pOther = dynamic_cast<const CByteCell*>(&other))
        m_nValue = pOther->m_nValue;
}

CString CByteCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    // The qualified name bypasses virtual dispatch, so this text stays the number even if a
    // derived class overrides GetExactText.
    return CByteCell::GetExactText();
}

CString CByteCell::GetExactText() const
{
    CString strText;
    strText.Format("%d", static_cast<int>(m_nValue));
    return strText;
}

void CByteCell::SetResult(double dValue)
{
    // Passing through the unsigned type makes negative numbers wrap by their low byte: -1.0 gives
    // 255. CBoolCell inherits this, so 0.5 is cut to 0 and shows as FALSE.
    m_nValue = static_cast<BYTE>(static_cast<uint64_t>(platform::DoubleToInt64(dValue)) & 0xFF);
}

int CByteCell::SetValue(BYTE nValue)
{
    if (IsLocked())
        return 1;
    m_nValue = nValue;
    return 0;
}

void CByteCell::SerializeValue(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

void CByteCell::SerializeValueEx(CArchiveEx& ar)
{
    if (ar.IsStoring())
        ar.WriteByte(m_nValue);
    else
        m_nValue = ar.ReadByte();
}

// CBoolCell

std::unique_ptr<CCell> CBoolCell::Clone() const
{
    // Needed although Copy is inherited: the clone from CByteCell would be a plain byte cell and
    // show 1 instead of TRUE.
    return CloneAs(*this);
}

CString CBoolCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    return GetExactText();
}

CString CBoolCell::GetExactText() const
{
    return CString(m_nValue != 0 ? "TRUE" : "FALSE");
}

// CStringCell

std::unique_ptr<CCell> CStringCell::Clone() const
{
    return CloneAs(*this);
}

void CStringCell::Copy(const CCell& other)
{
    CCell::Copy(other);
    if (auto pOther = dynamic_cast<const CStringCell*>(&other))
        m_strValue = pOther->m_strValue;
}

CString CStringCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    return m_strValue;
}

CString CStringCell::GetExactText() const
{
    return '"' + m_strValue + '"';
}

CString CStringCell::GetRelativeText(const CString&) const
{
    return CString();
}

int CStringCell::SetText(const CString& strText)
{
    if (IsLocked())
        return 1;
    m_strValue = strText;
    return 0;
}

void CStringCell::SerializeValue(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strValue;
    else
        ar >> m_strValue;
}

void CStringCell::SerializeValueEx(CArchiveEx& ar)
{
    if (ar.IsStoring())
        ArchiveWriteString(ar, m_strValue);
    else
        ArchiveReadString(ar, m_strValue);
}

void CStringCell::StoreResult(const CFormulaValue& value)
{
    // A text cell takes the text of a formula result, since its SetResult ignores numbers.
    // SetString does not test the lock, unlike SetText.
    SetString(value.m_strText);
}

// CConnectCell

std::unique_ptr<CCell> CConnectCell::Clone() const
{
    return CloneAs(*this);
}

void CConnectCell::Copy(const CCell& other)
{
    CCell::Copy(other);
    // Only the handle is copied, so the copy refers to the same target cell as the source.
    if (auto pOther = dynamic_cast<const CConnectCell*>(&other))
        m_hTarget = pOther->m_hTarget;
}

CString CConnectCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    return NoDataText();
}

CString CConnectCell::GetExactText() const
{
    return NoDataText();
}

CCell* CConnectCell::GetTarget() const
{
    // Resolved anew on each call, so callers should test for null rather than keep the pointer.
    return CFormulaHandles::ResolveCell(m_hTarget);
}

void CConnectCell::SetTarget(CCell* pTarget)
{
    m_hTarget = CFormulaHandles::GetCellHandle(pTarget);
}

// CNoDataCell

std::unique_ptr<CCell> CNoDataCell::Clone() const
{
    // This class has no Copy of its own, so the clone receives just what the base class copies.
    return CloneAs(*this);
}

CString CNoDataCell::GetValueText() const
{
    if (!IsValid())
        return ErrorText();
    return NoDataText();
}

CString CNoDataCell::GetExactText() const
{
    return NoDataText();
}
