// The builder's common steps: the section, the container new shapes join,
// and the formula rule every cell of the import follows.
#include "xml/XmlImportBuilder.h"

#include "engine/cells/CellKinds.h"

#include "document/VelmoraDoc.h"
#include "engine/cells/Cell.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"

CXMLImportBuilder::CXMLImportBuilder(CXMLImportState& state)
    : m_st(state)
{
}

CXMLImportBuilder::~CXMLImportBuilder() = default;

void CXMLImportBuilder::SetCellFormula(CCell& cell, const CString* pFormula)
{
    if (pFormula != nullptr) {
        cell.SetFormulaText(*pFormula);
        return;
    }
    // An imported value without formula is a plain value, as the writer
    // found it: whatever the cell followed before (a template's formula, a
    // row's X made relative to the Width) no longer drives it.
    cell.Clear();
}

void CXMLImportBuilder::SetCellFormula(CCell& cell, const CString& strFormula, bool bGiven)
{
    SetCellFormula(cell, bGiven ? &strFormula : nullptr);
}

CGroup* CXMLImportBuilder::GetCurrentParent() const
{
    if (m_st.bMergeIntoTemplate && m_st.pShape != nullptr && m_st.pShape != m_st.pParent) {
        if (auto* pParent = dynamic_cast<CGroup*>(m_st.pShape->GetParent()))
            return pParent;
    }
    return m_st.pParent;
}

CDrawing* CXMLImportBuilder::GetDrawing() const
{
    return m_st.pDoc != nullptr ? m_st.pDoc->GetDrawing() : nullptr;
}

void CXMLImportBuilder::SetSection(int nSection)
{
    m_st.nSection = nSection;
}

void CXMLImportBuilder::ResetTablesDone()
{
    m_st.bTablesDone = false;
}
