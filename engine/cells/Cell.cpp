// CCell: formula text and compiled list, kind and state bits, evaluation,
// relative values and the cell record on both archives.
#include "engine/cells/Cell.h"

#include <iterator>
#include <utility>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FormulaProduct.h"
#include "platform/base/Archive.h"
#include "platform/base/Verify.h"
#include "resources/EngineIds.h"

namespace {

// A stored text beginning with '=' locks the cell once compiled.
bool LeadingEquals(const CString* pText)
{
    return pText != nullptr && !pText->IsEmpty() && (*pText)[0] == '=';
}

}  // namespace

CCell::~CCell()
{
    // Width and Height of a shape carry the mark without an entry; they may
    // sit among the cells of a running recalculation all the same.
    if (m_bRecorded || (m_nKind & CELL_KIND_REGISTERED))
        CDependencyRegistry::RemoveCellEverywhere(this);
    if (m_bHasHandle)
        CFormulaHandles::UnregisterCell(this);
    CFormulaEngine& engine = GetFormulaEngine();
    if (engine.m_bInWalk)
        engine.ForgetCell(this);
}

const CString& CCell::EmptyText()
{
    static const CString strEmpty;
    return strEmpty;
}

CString& CCell::OwnText() const
{
    if (!m_pText)
        m_pText = std::make_unique<CString>();
    return *m_pText;
}

void CCell::StoreText(const CString& strText)
{
    if (m_pText)
        *m_pText = strText;
    else if (!strText.IsEmpty())
        m_pText = std::make_unique<CString>(strText);
}

void CCell::StoreText(CString&& strText)
{
    if (m_pText)
        *m_pText = std::move(strText);
    else if (!strText.IsEmpty())
        m_pText = std::make_unique<CString>(std::move(strText));
}

void CCell::EmptyStoredText()
{
    if (m_pText)
        m_pText->Empty();
}

void CCell::Copy(const CCell& other)
{
    if (&other == this)
        return;
    m_nKind = other.m_nKind;
    StoreText(other.GetFormulaText());
    m_nTextForm = CELL_TEXT_STORED;
    m_nState = other.m_nState;
    SetUpToDate(TRUE);
    m_pFormula.reset();
}

void CCell::Serialize(CArchive& ar)
{
    SerializeValue(ar);
    if (ar.IsStoring()) {
        ar << m_nKind;
        if (m_nKind & CELL_KIND_FORMULA)
            ar << GetFormulaText();
        return;
    }
    BYTE nKind = 0;
    ar >> nKind;
    CString strFormula;
    if (nKind & CELL_KIND_FORMULA)
        ar >> strFormula;
    // Only now, with the whole record read, does the cell change its kind.
    m_nKind = nKind;
    StoreText(std::move(strFormula));
    m_nTextForm = CELL_TEXT_STORED;
    m_pFormula.reset();
    m_nState = CELL_STATE_NEW;
}

void CCell::SerializeEx(CArchiveEx& ar)
{
    SerializeValueEx(ar);
    if (ar.IsStoring()) {
        ar.WriteByte(m_nKind);
        if (m_nKind & CELL_KIND_FORMULA)
            ArchiveWriteString(ar, GetFormulaText());
        return;
    }
    BYTE nKind = ar.ReadByte();
    CString strFormula;
    if (nKind & CELL_KIND_FORMULA)
        ArchiveReadString(ar, strFormula);
    m_nKind = nKind;
    StoreText(std::move(strFormula));
    m_nTextForm = CELL_TEXT_STORED;
    m_pFormula.reset();
    m_nState = CELL_STATE_NEW;
}

void CCell::StoreResult(const CFormulaValue& value)
{
    SetResult(value.m_dNumber);
}

CString CCell::GetRelativeText(const CString& strPrefix) const
{
    CString strText;
    if (!m_pFormula || m_pFormula->GetSize() == 0) {
        // A relative cell read from a file has no list to name its
        // reference: its value stands as a constant.
        strText.Format("%lf", GetNumber());
        return strText;
    }
    if (m_pFormula->GetSize() == 3) {
        strText.Format("%lf", m_pFormula->GetAt(2)->m_dNumber);
        return strPrefix + strText;
    }
    strText.Format("%lf", m_pFormula->GetAt(0)->m_dNumber);
    return strText;
}

CString CCell::GetString() const
{
    return CString();
}

void CCell::SetString(const CString&)
{
}

void CCell::SetFactor(double dFactor)
{
    GetFormulaText();
    // Without a list (a relative cell read from a file) the reference is not
    // known: nothing changes, and the owner gives it again with SetRelative.
    if (!m_pFormula || m_pFormula->GetSize() == 0)
        return;
    if (m_pFormula->GetSize() != 3) {
        m_pFormula->GetAt(0)->m_dNumber = dFactor;
        return;
    }
    CCell* pRef = m_pFormula->GetAt(1)->m_pCell;
    if (pRef != nullptr && pRef->GetNumber() == 0.0) {
        auto pList = std::make_unique<CFormulaNodeList>();
        pList->Add(FN_NUMBER)->m_dNumber = GetNumber();
        m_pFormula = std::move(pList);
        return;
    }
    m_pFormula->GetAt(2)->m_dNumber = dFactor;
}

void CCell::SetRelative(CCell* pRef, double dFactor)
{
    ClearFlag20();
    SetLocked(FALSE);
    if (IsRelative() && m_pFormula) {
        SetFactor(dFactor);
        return;
    }
    m_pFormula.reset();
    m_pFormula = MakeFormulaProduct(pRef, dFactor);
    SetKind(CELL_KIND_RELATIVE);
    EmptyStoredText();
    m_nTextForm = CELL_TEXT_STORED;
}

void CCell::SetFormulaText(const CString& strText)
{
    m_pFormula.reset();
    ClearFlag20();
    SetLocked(FALSE);
    SetKind(CELL_KIND_FORMULA);
    SetValid(TRUE);
    StoreText(strText);
    m_nTextForm = CELL_TEXT_STORED;
}

void CCell::SetFormulaTextRaw(const CString& strText)
{
    StoreText(strText);
    m_nTextForm = CELL_TEXT_STORED;
}

void CCell::SetGeneratedFormula(BYTE nTextForm, std::unique_ptr<CFormulaNodeList> pList)
{
    m_pFormula = std::move(pList);
    EmptyStoredText();
    m_nTextForm = m_pFormula ? nTextForm : CELL_TEXT_STORED;
}

void CCell::MakeFormulaText() const
{
    static const char* const kPatterns[] = {"Parent.Width*%f", "Parent.Height*%f"};
    const BYTE nForm = m_nTextForm;
    m_nTextForm = CELL_TEXT_STORED;
    if (nForm > std::size(kPatterns) || !m_pFormula || m_pFormula->GetSize() == 0) {
        VERIFY(false);
        return;
    }
    OwnText().Format(kPatterns[nForm - 1], m_pFormula->GetAt(m_pFormula->GetSize() - 1)->m_dNumber);
}

int CCell::CompileFormula(CCellOwner* pShape)
{
    if ((m_nKind & (CELL_KIND_FORMULA | CELL_KIND_GENERATED)) == 0)
        return 1;
    // The compiler reads the text before it may store a rewritten one.
    std::unique_ptr<CFormulaNodeList> pList = GetFormulaEngine().Compile(GetFormulaText(), this, pShape);
    if (!pList)
        return 0;
    SetLocked(FALSE);
    m_pFormula = std::move(pList);
    if (LeadingEquals(m_pText.get()))
        SetLocked(TRUE);
    return 1;
}

int CCell::SetAndCompileFormula(const CString& strText, CCellOwner* pShape)
{
    GetFormulaText();
    if (m_pText && &strText == m_pText.get()) {
        const CString strCopy = strText;
        return SetAndCompileFormula(strCopy, pShape);
    }
    // The compiler locks the cell for a leading '=' and stores a rewritten
    // text in it before it knows whether the text compiles: the cell's own
    // text and state are kept aside, and a text found in the cell after a
    // success is the rewritten one.
    const BYTE nState = m_nState;
    CString strOwn;
    if (m_pText) {
        strOwn = std::move(*m_pText);
        m_pText->Empty();
    }
    std::unique_ptr<CFormulaNodeList> pList = GetFormulaEngine().Compile(strText, this, pShape);
    if (!pList) {
        StoreText(std::move(strOwn));
        m_nState = nState;
        return 0;
    }
    if (!m_pText || m_pText->IsEmpty())
        StoreText(strText);
    m_pFormula = std::move(pList);
    ClearFlag20();
    SetKind(CELL_KIND_FORMULA);
    SetValid(TRUE);
    SetLocked(LeadingEquals(m_pText.get()) ? TRUE : FALSE);
    return 1;
}

void CCell::Clear()
{
    m_pFormula.reset();
    ClearFlag20();
    SetLocked(FALSE);
    SetKind(CELL_KIND_VALUE);
    SetValid(TRUE);
    EmptyStoredText();
    m_nTextForm = CELL_TEXT_STORED;
}

CString CCell::GetDisplayText(const CString& strPrefix) const
{
    if (IsPlainValue())
        return GetExactText();
    if (IsRelative())
        return GetRelativeText(strPrefix);
    return GetFormulaText();
}

void CCell::DropCompiledFormula()
{
    GetFormulaText();
    m_pFormula.reset();
}

void CCell::SetCompiledFormula(std::unique_ptr<CFormulaNodeList> pList)
{
    GetFormulaText();
    m_pFormula = std::move(pList);
}

BOOL CCell::IsFlag20Formula() const
{
    const BYTE nBits = CELL_KIND_FORMULA | CELL_KIND_MANAGED;
    return (m_nKind & nBits) == nBits ? TRUE : FALSE;
}

void CCell::SetKind(BYTE nKind)
{
    if (nKind == CELL_KIND_GENERATED || nKind == CELL_KIND_ROW_PARAMETER) {
        m_nKind |= nKind;
        return;
    }
    m_nKind = static_cast<BYTE>((m_nKind & CELL_KIND_KEPT_MARKS) | nKind);
}

void CCell::SetStateBit(BYTE nBit, BOOL bSet)
{
    if (bSet)
        m_nState |= nBit;
    else
        m_nState &= static_cast<BYTE>(~nBit);
}

CString CCell::ErrorText()
{
    CString strText;
    if (!strText.LoadString(IDS_ERROR_VALUE))
        strText = "#ERROR!";
    return strText;
}

CString CCell::NoDataText()
{
    CString strText;
    if (!strText.LoadString(IDS_NO_DATA))
        strText = "NO DATA";
    return strText;
}
