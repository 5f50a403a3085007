// Line, fill and shadow changes of a shape on the real drawing, through the
// wrappers the commands and the undo engine use: each kind done, undone and
// redone; values the undo engine refuses; symbols that keep their format;
// the fill colour's formula and lock; a group passing a value on past the
// members of a locked layer; the resize behaviour freezing the size.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

// Changes the line, fill and shadow format of a shape and checks the stored values, the recorded
// kinds and the way back through undo and redo. Most tests run a table of cases on the one shape
// the fixture adds, so a case has to restore or reread whatever the next one depends on. Changes
// go through the shape's own methods inside a transaction, except where a record is handed
// straight to the document to see which values it refuses. A transaction in which nothing was
// recorded is not committed, and several tests use that as proof that a change was refused.
class StyleUndo : public ShapeUndoFixture {
protected:
    StyleUndo() { m_pShape = AddLeaf(); }

    CShape* m_pShape = nullptr;
};

using Getter = std::function<int(CPaint&)>;
using Wrapper = int (CPaint::*)(int);

// Turns a pointer to a line format field into a function that reads the field from the shape at
// each call, so one table can list unlike fields and read them before and after a change.
Getter Line(int32_t CLineFormat::*pField)
{
    return [pField](CPaint& shape) { return static_cast<int>(shape.GetLineFormat()->*pField); };
}

// The same for the single-byte fields of the fill record; the pointer type differs with the
// field's type, so the int32_t fields need FillInt.
Getter Fill(BYTE CFillRecord::*pField)
{
    return [pField](CPaint& shape) { return static_cast<int>(shape.GetFillRecord()->*pField); };
}

Getter FillInt(int32_t CFillRecord::*pField)
{
    return [pField](CPaint& shape) { return static_cast<int>(shape.GetFillRecord()->*pField); };
}

TEST_F(StyleUndo, EachKindDoneUndoneRedone)
{
    struct Case {
        const char* id;
        int nKind;
        Wrapper wrapper;
        Getter get;
        // The value given to the wrapper and the value expected in the shape differ where the
        // wrapper adjusts it: 0x1FF keeps its low byte 0xFF, an end size of 7 becomes 4 and -3
        // becomes 0.
        int nNew;
        int nStored;
    };
    const Case cases[] = {
        {"69-line-pattern", UNDO_KIND_LINE_PATTERN, &CPaint::SetLinePatternUndoable,
         Line(&CLineFormat::LinePattern), 3, 3},
        {"70-line-weight", UNDO_KIND_LINE_WEIGHT, &CPaint::SetLineWeightUndoable,
         Line(&CLineFormat::LineWeight), 250, 250},
        {"71-line-colour-low-byte", UNDO_KIND_LINE_COLOR, &CPaint::SetLineColorUndoable,
         [](CPaint& s) { return static_cast<int>(s.GetLineFormat()->LineColor); }, 0x1FF, 0xFF},
        {"72-line-begin", UNDO_KIND_LINE_BEGIN, &CPaint::SetLineBeginUndoable, Line(&CLineFormat::LineBegin),
         5, 5},
        {"73-line-end", UNDO_KIND_LINE_END, &CPaint::SetLineEndUndoable, Line(&CLineFormat::LineEnd), 60, 60},
        {"74-end-size-clamped-high", UNDO_KIND_LINE_END_SIZE, &CPaint::SetLineEndSizeUndoable,
         Line(&CLineFormat::LineEndSize), 7, 4},
        {"74-end-size-clamped-low", UNDO_KIND_LINE_END_SIZE, &CPaint::SetLineEndSizeUndoable,
         Line(&CLineFormat::LineEndSize), -3, 0},
        {"75-shadow-pattern", UNDO_KIND_SHADOW_PATTERN, &CPaint::SetShadowPatternUndoable,
         FillInt(&CFillRecord::ShadowPattern), 52, 52},
        {"76-shadow-colour", UNDO_KIND_SHADOW_COLOR, &CPaint::SetShadowColorUndoable,
         Fill(&CFillRecord::ShadowColor), 9, 9},
        {"77-shadow-pattern-colour", UNDO_KIND_SHADOW_PAT_COLOR, &CPaint::SetShadowPatColorUndoable,
         Fill(&CFillRecord::ShadowPatColor), 3, 3},
        {"78-fill-pattern-colour", UNDO_KIND_FILL_PAT_COLOR, &CPaint::SetFillPatColorUndoable,
         Fill(&CFillRecord::FillPatColor), 4, 4},
        {"79-fill-pattern", UNDO_KIND_FILL_PATTERN, &CPaint::SetFillPatternUndoable,
         FillInt(&CFillRecord::FillPattern), 38, 38},
        {"80-fill-colour", UNDO_KIND_FILL_COLOR, &CPaint::SetFillColorUndoable,
         [](CPaint& s) { return static_cast<int>(s.GetFillRecord()->FillColor.GetValue()); }, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint& shape = *m_pShape;
        // Each case ends with an undo, so the two end size cases both start from the same old
        // value.
        const int nOld = c.get(shape);
        // If the old value equalled the new one, the checks after undo and redo would pass without
        // anything having changed.
        ASSERT_NE(nOld, c.nStored);
        ASSERT_TRUE(Transaction([&] { EXPECT_EQ((shape.*c.wrapper)(c.nNew), 1); }));
        EXPECT_EQ(Kinds(), std::to_string(c.nKind));
        // The record keeps the old value and not the new one, so redo depends on undo saving the
        // value it replaces.
        EXPECT_EQ(History().GetCurrent()->GetAt(0)->GetValue(), nOld)
            << "the record holds the value replaced";
        EXPECT_EQ(c.get(shape), c.nStored);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(c.get(shape), nOld);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(c.get(shape), c.nStored);
        // The second undo shows that redo made the change undoable again.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(c.get(shape), nOld);
    }
}

TEST_F(StyleUndo, ValuesOutsideTheAcceptedRangesAreRefused)
{
    struct Case {
        const char* id;
        int nKind;
        int nValue;
        int nResult;
    };
    // The wrappers cut or clamp a value, but a record with a bad one is refused: 256 is no colour
    // here, and end size 5 is not lowered to 4. The accepted patterns have a gap: for the shadow
    // 39 is refused, 50 accepted and 55 refused again.
    const Case cases[] = {
        {"69-17", UNDO_KIND_LINE_PATTERN, 17, 0},
        {"69-16", UNDO_KIND_LINE_PATTERN, 16, 1},
        {"70-501", UNDO_KIND_LINE_WEIGHT, 501, 0},
        {"70-minus-1", UNDO_KIND_LINE_WEIGHT, -1, 0},
        {"71-256", UNDO_KIND_LINE_COLOR, 256, 0},
        {"72-61", UNDO_KIND_LINE_BEGIN, 61, 0},
        {"73-61", UNDO_KIND_LINE_END, 61, 0},
        {"74-5", UNDO_KIND_LINE_END_SIZE, 5, 0},
        {"75-39", UNDO_KIND_SHADOW_PATTERN, 39, 0},
        {"75-50", UNDO_KIND_SHADOW_PATTERN, 50, 1},
        {"75-55", UNDO_KIND_SHADOW_PATTERN, 55, 0},
        {"76-256", UNDO_KIND_SHADOW_COLOR, 256, 0},
        {"77-minus-1", UNDO_KIND_SHADOW_PAT_COLOR, -1, 0},
        {"78-256", UNDO_KIND_FILL_PAT_COLOR, 256, 0},
        {"79-45", UNDO_KIND_FILL_PATTERN, 45, 0},
        {"79-54", UNDO_KIND_FILL_PATTERN, 54, 1},
        {"80-256", UNDO_KIND_FILL_COLOR, 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The line format is copied whole. The fill record is a reference to the live one, so the
        // fields to compare are copied one by one; without those copies the checks would compare
        // the record with itself.
        const CLineFormat line = *m_pShape->GetLineFormat();
        const CFillRecord& fill = *m_pShape->GetFillRecord();
        const int nFillPattern = fill.FillPattern;
        const int nShadowPattern = fill.ShadowPattern;
        const int nFillColor = fill.FillColor.GetValue();
        CUndoRecord record(c.nKind, m_pShape, c.nValue);
        // Applies the record directly, without a transaction or a wrapper, so the result is the
        // undo engine's own answer: 1 for applied, 0 for refused.
        EXPECT_EQ(m_Document.ApplyUndoRecord(record, 0), c.nResult);
        // An accepted value may stay in the shape, which is why the state to compare is read
        // afresh for each case.
        if (c.nResult == 0) {
            EXPECT_TRUE(*m_pShape->GetLineFormat() == line);
            EXPECT_EQ(fill.FillPattern, nFillPattern);
            EXPECT_EQ(fill.ShadowPattern, nShadowPattern);
            EXPECT_EQ(fill.FillColor.GetValue(), nFillColor);
        }
    }
}

TEST_F(StyleUndo, SymbolsKeepTheirFormat)
{
    struct Case {
        const char* id;
        int nRole;
        bool bProtected;
    };
    const Case cases[] = {
        {"plain", ROLE_NONE, false},        {"map-object", ROLE_MAIN_CLOUDY, false},
        {"special-symbol", 22, true},       {"legend", ROLE_LEGEND, false},
        {"attached", ROLE_ATTACHED, false}, {"first-quick-symbol", 25, true},
        {"later-quick-symbol", 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pShape->SetRole(c.nRole);
        EXPECT_EQ(m_pShape->IsFormatProtected() != FALSE, c.bProtected);
        // Both patterns start at 0, so ShowLine and ShowFill have something to do: they must set 1
        // on an ordinary shape and leave 0 on a protected one.
        m_pShape->GetLineFormat()->LinePattern = 0;
        m_pShape->GetFillRecord()->FillPattern = 0;
        const bool bCommitted = Transaction([&] {
            m_pShape->SetLineWeightUndoable(7);
            m_pShape->SetFillColorUndoable(5);
            m_pShape->ShowLine();
            m_pShape->ShowFill();
            // The sense is turned round here: SetShadowColor gives nonzero for a protected shape
            // and 0 for the others, while the wrappers return 1 for a change made.
            EXPECT_EQ(m_pShape->SetShadowColor(3) != 0, c.bProtected);
        });
        EXPECT_EQ(bCommitted, !c.bProtected) << "a protected shape records nothing";
        // Comparing two truth values covers both outcomes: an ordinary shape must have the weight
        // 7, a protected one must not.
        EXPECT_EQ(m_pShape->GetLineFormat()->LineWeight == 7, !c.bProtected);
        EXPECT_EQ(m_pShape->GetFillRecord()->FillColor.GetValue() == 5, !c.bProtected);
        EXPECT_EQ(m_pShape->GetLineFormat()->LinePattern, c.bProtected ? 0 : 1);
        EXPECT_EQ(m_pShape->GetFillRecord()->FillPattern, c.bProtected ? 0 : 1);
        // Written straight into the format, without records, so that 7 and 5 are real changes
        // again in the next case.
        m_pShape->GetLineFormat()->LineWeight = 1;
        m_pShape->GetFillRecord()->FillColor.SetValue(15);
        m_pShape->GetFillRecord()->ShadowColor = 0;
    }
    m_pShape->SetRole(ROLE_NONE);
    // A visible line stays as it is, and nothing is recorded for it.
    m_pShape->GetLineFormat()->LinePattern = 3;
    // The pattern is 3 and not 0, so ShowLine has nothing to do and the transaction stays empty.
    EXPECT_FALSE(Transaction([&] { m_pShape->ShowLine(); }));
    EXPECT_EQ(m_pShape->GetLineFormat()->LinePattern, 3);
}

TEST_F(StyleUndo, FillColourFormulaComesBackAndALockedCellStays)
{
    CByteCell& cell = m_pShape->GetFillRecord()->FillColor;
    cell.SetFormulaText("7+1");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    cell.Recalculate();
    ASSERT_EQ(cell.GetValue(), 8);

    ASSERT_TRUE(Transaction([&] { m_pShape->SetFillColorUndoable(3); }));
    // The formula is saved first (106), then the value (80). Undo takes them in reverse, so the
    // formula is put back last and the cell ends at 7+1 = 8 again.
    EXPECT_EQ(Kinds(), "106 80");
    EXPECT_TRUE(cell.IsPlainValue());
    EXPECT_EQ(cell.GetValue(), 3);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(cell.GetFormulaText(), "7+1");
    EXPECT_EQ(cell.GetValue(), 8);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_TRUE(cell.IsPlainValue());
    EXPECT_EQ(cell.GetValue(), 3);

    // The leading equals sign makes this a locked formula, so its result, 9, must hold against the
    // writes below.
    cell.SetFormulaText("=7+2");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    cell.Recalculate();
    // The wrapper returns 0 before anything is recorded, so there is nothing to commit.
    EXPECT_FALSE(Transaction([&] { EXPECT_EQ(m_pShape->SetFillColorUndoable(4), 0); }));
    EXPECT_EQ(cell.GetFormulaText(), "=7+2");
    EXPECT_EQ(cell.GetValue(), 9);
    // The setter itself records, but the locked cell keeps its value.
    ASSERT_TRUE(Transaction([&] { m_pShape->SetFillColor(4); }));
    EXPECT_EQ(Kinds(), "80");
    EXPECT_EQ(cell.GetValue(), 9);
}

TEST_F(StyleUndo, GroupPassesTheValueOnPastLockedLayers)
{
    auto pGroup = std::make_unique<CGroup>();
    CGroup* pRaw = pGroup.get();
    pRaw->SetParent(m_pPage1->GetRootGroup());
    pRaw->SetViewContext(&m_Context);
    pRaw->AllocateID();
    m_pPage1->GetRootGroup()->AddChild(std::move(pGroup));
    CShape* pMembers[3] = {AddLeaf(std::make_unique<CShape>(), pRaw),
                           AddLeaf(std::make_unique<CShape>(), pRaw),
                           AddLeaf(std::make_unique<CShape>(), pRaw)};
    // Only the middle member is on the locked layer, so a loop that stopped there instead of going
    // on would leave the third one unchanged.
    pMembers[1]->SetLayer(4);
    m_Drawing.GetLayer(4)->Locked = 1;

    int nWarnings = 0;
    platform::CTestDriver driver;
    driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT type) {
        ++nWarnings;
        EXPECT_EQ(text, "Layer Properties Prevent Complete Execution Of This Command.");
        EXPECT_EQ(type & MB_ICONMASK, MB_ICONWARNING);
        return IDOK;
    });
    ASSERT_TRUE(Transaction([&] { pRaw->SetFillColorUndoable(40); }));
    EXPECT_EQ(nWarnings, 1);
    EXPECT_EQ(pMembers[0]->GetFillRecord()->FillColor.GetValue(), 40);
    EXPECT_EQ(pMembers[1]->GetFillRecord()->FillColor.GetValue(), 15);
    EXPECT_EQ(pMembers[2]->GetFillRecord()->FillColor.GetValue(), 40);
    // One record for each member that changed; the skipped member and the group itself add none.
    EXPECT_EQ(Kinds(), "80 80");
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pMembers[0]->GetFillRecord()->FillColor.GetValue(), 15);
    EXPECT_EQ(pMembers[2]->GetFillRecord()->FillColor.GetValue(), 15);

    // A legend gives the value to its frame only; without a skipped member
    // nobody is warned.
    pRaw->SetRole(ROLE_LEGEND);
    // This setter is called outside a transaction. The first member acts as the legend's frame and
    // takes 9, the third keeps 1, and the warning count stays at 1.
    pRaw->SetLineWeight(9);
    EXPECT_EQ(pMembers[0]->GetLineFormat()->LineWeight, 9);
    EXPECT_EQ(pMembers[2]->GetLineFormat()->LineWeight, 1);
    EXPECT_EQ(nWarnings, 1);
    // A protected group changes nothing.
    pRaw->SetRole(25);
    // The weight stays at 9 from the legend step, so 11 reached no member.
    pRaw->SetLineWeight(11);
    EXPECT_EQ(pMembers[0]->GetLineFormat()->LineWeight, 9);
    driver.AnswerEveryMessageBox({});
}

TEST_F(StyleUndo, KeepingTheSizeFreezesItWithUndo)
{
    struct Case {
        const char* id;
        bool b2D;
        const char* pszKinds;
    };
    const Case cases[] = {
        {"two-dimensional", true, "106 106"},
        // A line's width is its length: only Height is frozen.
        {"one-dimensional", false, "106"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The second case needs a shape of its own, because being a line is set when CLineShape is
        // constructed.
        CShape* pShape = c.b2D ? m_pShape : AddLeaf(std::make_unique<CLineShape>());
        CTransformCells& xf = *pShape->GetTransformCells();
        for (CDoubleCell* pCell : {&xf.Width, &xf.Height}) {
            // Both cells get a formula, so that freezing shows as a cell turning into a plain
            // value.
            pCell->SetFormulaText("Angle+30");
            ASSERT_EQ(pCell->CompileFormula(pShape), 1);
        }
        ASSERT_TRUE(Transaction([&] { pShape->SetResizeBehaviour(1); }));
        EXPECT_EQ(pShape->GetResizeBehaviour(), 1);
        EXPECT_EQ(Kinds(), c.pszKinds);
        // In the line case Width must still have its formula at this point, before any undo.
        EXPECT_EQ(xf.Width.IsPlainValue() != FALSE, c.b2D);
        EXPECT_TRUE(xf.Height.IsPlainValue());
        ASSERT_TRUE(m_Document.OnEditUndo());
        // For the line this also shows that undo leaves the Width formula alone, as no record was
        // made for it.
        EXPECT_EQ(xf.Width.GetFormulaText(), "Angle+30");
        EXPECT_EQ(xf.Height.GetFormulaText(), "Angle+30");
    }
}

}  // namespace
