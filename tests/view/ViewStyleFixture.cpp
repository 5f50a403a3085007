// The objects of the style commands' tests (ViewStyleFixture.h).
#include "tests/view/ViewStyleFixture.h"

#include <set>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"

namespace viewtest {

// Builds a page of objects whose line, fill and shadow values differ from one another, and reads
// those values back as FormatState records that tests can compare and print. SetUp has to finish
// first, because the pointers it stores feed Objects(), which in turn drives the selection in
// SelectAllObjects and the descent into groups in Leaves. Put and ResetDefaults write the records
// directly, while Undo and Redo go through the document and then pump messages.
std::ostream& operator<<(std::ostream& os, const FormatState& f)
{
    return os << "{line " << f.line.LinePattern << " w" << f.line.LineWeight << " c"
              << static_cast<int>(f.line.LineColor) << " arrows " << f.line.LineBegin << "/" << f.line.LineEnd
              << " size " << f.line.LineEndSize << "; fill " << f.nFillPattern << " c" << f.nFillColor
              << " pc" << f.nFillPatColor << "; shadow " << f.nShadowPattern << " c" << f.nShadowColor
              << " pc" << f.nShadowPatColor << "}";
}

namespace {

FormatState FromRecords(const CLineFormat& line, const CFillRecord& fill)
{
    // The fill colour is a cell that may hold a formula, and only its result is taken. Two objects
    // with equal colours therefore compare equal even if one colour comes from a formula and the
    // other from a plain value.
    FormatState f;
    f.line = line;
    f.nFillColor = fill.FillColor.GetValue();
    f.nFillPatColor = fill.FillPatColor;
    f.nShadowColor = fill.ShadowColor;
    f.nShadowPatColor = fill.ShadowPatColor;
    f.nFillPattern = fill.FillPattern;
    f.nShadowPattern = fill.ShadowPattern;
    return f;
}

// Puts a format on an object without undo.
void Put(CPaint* pObject, int nLinePattern, int nWeight, int nLineColor, int nFillPattern, int nFillColor,
         int nFillPatColor, int nShadowPattern, int nShadowColor)
{
    // The shadow's pattern colour is not a parameter and keeps whatever value the object already
    // had.
    CLineFormat& line = *pObject->GetLineFormat();
    line.LinePattern = nLinePattern;
    line.LineWeight = nWeight;
    line.LineColor = static_cast<BYTE>(nLineColor);
    CFillRecord& fill = *pObject->GetFillRecord();
    fill.FillPattern = nFillPattern;
    fill.FillColor.SetValue(static_cast<BYTE>(nFillColor));
    fill.FillPatColor = static_cast<BYTE>(nFillPatColor);
    fill.ShadowPattern = nShadowPattern;
    fill.ShadowColor = static_cast<BYTE>(nShadowColor);
}

}  // namespace

FormatState ReadFormat(CPaint* pObject)
{
    return FromRecords(*pObject->GetLineFormat(), *pObject->GetFillRecord());
}

FormatState ReadDefaults(CVelmoraDoc* pDoc)
{
    CDrawing* pDrawing = pDoc->GetDrawing();
    return FromRecords(*pDrawing->GetDefaultLine(), *pDrawing->GetDefaultFillRecord());
}

void ResetDefaults(CVelmoraDoc* pDoc)
{
    CDrawing* pDrawing = pDoc->GetDrawing();
    *pDrawing->GetDefaultLine() = CLineFormat();
    CFillRecord& fill = *pDrawing->GetDefaultFillRecord();
    // The lock is cleared along with the value because FormatState does not record it: a leftover
    // lock would not show when defaults are compared.
    fill.FillColor.SetLocked(FALSE);
    fill.FillColor.SetValue(15);
    fill.FillPatColor = 0;
    fill.ShadowColor = 0;
    fill.ShadowPatColor = 15;
    fill.FillPattern = 1;
    fill.ShadowPattern = 0;
}

// A failed ASSERT returns from here at once, so the pointers not yet filled in stay null and the
// test body is not run.
void ViewStyleFixture::SetUp()
{
    // The view gets its stand-in editor, so that a text can be edited.
    ViewLibraryFixture::SetUp();
    m_pSolid = AddBox(150, 150);
    // In Put's argument order this is line pattern 1, weight 3, colour 2, then fill pattern 1,
    // colour 4, pattern colour 9, and no shadow.
    Put(m_pSolid, 1, 3, 2, 1, 4, 9, 0, 0);
    m_pHatched = AddBox(350, 150);
    // Line pattern 0 draws no line, yet weight 5 and colour 6 are stored all the same and take
    // part in comparisons.
    Put(m_pHatched, 0, 5, 6, 2, 5, 10, 7, 3);

    CShape* pFirst = AddBox(150, 300);
    CShape* pSecond = AddBox(300, 300);
    View()->DeselectAll();
    View()->SelectShape(pFirst, TRUE);
    View()->SelectShape(pSecond, TRUE);
    Command(ID_GROUP);
    CGroup* pRoot = Page()->GetRootGroup();
    // The grouping command returns no pointer, so the new group is looked up as the root's last
    // member. The two checks below catch the case where something else stands there.
    m_pGroup = dynamic_cast<CGroup*>(pRoot->GetMember(pRoot->GetMemberCount() - 1));
    ASSERT_NE(m_pGroup, nullptr);
    ASSERT_EQ(m_pGroup->GetMemberCount(), 2);
    // The group and its members solid, so that the group's own fill tells
    // its members' kind of colour; the second member without a fill.
    Put(m_pGroup, 1, 1, 0, 1, 15, 0, 0, 0);
    Put(pFirst, 1, 2, 1, 1, 12, 13, 0, 0);
    Put(pSecond, 1, 2, 1, 0, 14, 11, 0, 0);

    m_pSymbol = AddBox(500, 150, 40, 40);
    m_pSymbol->SetRole(ROLE_SPECIAL_SYMBOL);
    Put(m_pSymbol, 1, 4, 3, 1, 7, 8, 0, 0);
    ASSERT_TRUE(m_pSymbol->IsFormatProtected());

    m_pHeld = AddBox(500, 300);
    Put(m_pHeld, 1, 2, 4, 1, 0, 6, 0, 0);
    // Put has just stored 0 in this cell, so the 9 checked below can only come from the formula.
    // The text must be compiled before it can be recalculated.
    CByteCell& held = m_pHeld->GetFillRecord()->FillColor;
    held.SetFormulaText("=7+2");
    ASSERT_EQ(held.CompileFormula(m_pHeld), 1);
    held.Recalculate();
    ASSERT_EQ(held.GetValue(), 9);
    ASSERT_TRUE(held.IsLocked());

    m_pTheme = AddBox(300, 500, 120, 60, "Theme");
    View()->DeselectAll();
    View()->SelectShape(m_pTheme, TRUE);
    Command(ID_TURN_INTO_CENTRAL_THEME);
    ASSERT_EQ(m_pTheme->GetRole(), ROLE_CENTRAL_THEME);
    // The branch command returns no pointer either. The root's members are noted before it runs,
    // and a member missing from this set afterwards is new.
    std::set<CPaint*> before;
    for (int i = 0; i < pRoot->GetMemberCount(); i++)
        before.insert(pRoot->GetMember(i));
    Command(ID_ADD_BRANCH);
    // New members that are not map objects are passed over. If several qualify the last one is
    // kept, and if none does the pointer stays null for the check below.
    for (int i = 0; i < pRoot->GetMemberCount(); i++)
        if (before.count(pRoot->GetMember(i)) == 0 && pRoot->GetMember(i)->IsMapObject())
            m_pBranch = pRoot->GetMember(i);
    ASSERT_NE(m_pBranch, nullptr);
    View()->DeselectAll();
    // This comes after all the commands above, so that none of them can leave its mark on the
    // defaults a test starts from.
    ResetDefaults(Doc());
    Pump();
}

// The theme is not in the list, so it is neither selected by SelectAllObjects nor read by
// ReadLeaves.
std::vector<CPaint*> ViewStyleFixture::Objects() const
{
    return {m_pSolid, m_pHatched, m_pGroup, m_pSymbol, m_pHeld, m_pBranch};
}

namespace {

// Walks depth first in member order, and an empty group adds nothing. The solid and hatched boxes
// come at 0 and 1, the group's two members at 2 and 3, and the symbol at 4.
void AddLeaves(CPaint* pObject, std::vector<CPaint*>& leaves)
{
    if (auto* pGroup = dynamic_cast<CGroup*>(pObject)) {
        for (int i = 0; i < pGroup->GetMemberCount(); i++)
            AddLeaves(pGroup->GetMember(i), leaves);
    } else {
        leaves.push_back(pObject);
    }
}

}  // namespace

std::vector<CPaint*> ViewStyleFixture::Leaves() const
{
    std::vector<CPaint*> leaves;
    for (CPaint* pObject : Objects())
        AddLeaves(pObject, leaves);
    return leaves;
}

std::vector<FormatState> ViewStyleFixture::ReadLeaves() const
{
    // The states are copies, so a list read before a command can be compared with one read after
    // it or after its undo. Entry i belongs to entry i of Leaves().
    std::vector<FormatState> states;
    for (CPaint* pLeaf : Leaves())
        states.push_back(ReadFormat(pLeaf));
    return states;
}

void ViewStyleFixture::SelectAllObjects()
{
    View()->DeselectAll();
    for (CPaint* pObject : Objects())
        View()->SelectShape(pObject, TRUE);
}

int ViewStyleFixture::UndoCount() const
{
    // The index counts from zero: -1 gives 0 steps and 2 gives 3.
    return Doc()->GetDrawing()->GetUndoHistory()->GetCurrentIndex() + 1;
}

std::string ViewStyleFixture::UndoText() const
{
    CString strText;
    Doc()->GetDrawing()->GetUndoHistory()->GetUndoText(strText);
    return std::string(strText);
}

bool ViewStyleFixture::Undo()
{
    // The result is kept before pumping, and messages are pumped even when nothing was undone.
    const bool bDone = Doc()->OnEditUndo() != FALSE;
    Pump();
    return bDone;
}

bool ViewStyleFixture::Redo()
{
    const bool bDone = Doc()->OnEditRedo() != FALSE;
    Pump();
    return bDone;
}

}  // namespace viewtest
