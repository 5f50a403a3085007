// Shape actions: actions numbered without their separators, each run one
// undo step; an action command's prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Runs a shape's action rows in a real map view and checks which row each number, command or
// double click reaches. SetRows gives a box rows whose formulas can write its Width, so the Width
// afterwards tells which row ran and the undo count tells whether the run was recorded. The
// fixture opens a document, sizes the window and attaches a page first, since selecting, running
// and clicking all go through that view. Message boxes are answered and logged in m_boxes along
// the way.
struct ActionRow {
    const char* formula;  // null: a separator
    const char* prompt;
    bool bDisabled;
};

class ViewActions : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        // Each box is answered with OK at once, so an unexpected one cannot stall the run, and its
        // text stays behind for a test to check.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
    }

    // The object's Actions rows; a formula sets its Width.
    static void SetRows(CPaint* pObject, const std::vector<ActionRow>& rows)
    {
        for (const ActionRow& row : rows) {
            auto pAction = std::make_unique<CShapeAction>();
            // A separator is a row whose Action cell holds a value other than 0, here 1; the
            // numbering passes over such rows.
            if (row.formula != nullptr)
                pAction->Action.SetFormulaText(row.formula);
            else
                pAction->Action.SetValue(1.0);
            pAction->Menu.SetText("menu");
            pAction->Prompt.SetText(row.prompt);
            pAction->Disabled.SetValue(static_cast<BYTE>(row.bDisabled ? 1 : 0));
            // Compiling needs the text set above and takes the object that will hold the row,
            // whose Width the formula names.
            if (row.formula != nullptr)
                pAction->Action.CompileFormula(pObject);
            pObject->GetActions().push_back(std::move(pAction));
        }
    }
    static double Width(const CPaint* pObject) { return pObject->GetTransformCells()->Width.GetValue(); }
    CPoint ClientOf(double x, double y) const
    {
        return View()->GetContext()->PageToDevicePoint(CDPoint(x, y));
    }
    void DoubleClickAt(double x, double y)
    {
        m_driver.DoubleClick(ViewHwnd(), ClientOf(x, y));
        m_driver.RunUntilIdle();
    }
    // Tests compare this count before and after a run, so steps left by the setup do not matter.
    int UndoSteps() const { return Doc()->GetDrawing()->GetUndoHistory()->GetCount(); }

    std::vector<std::string> m_boxes;
};

TEST_F(ViewActions, ActionsAreNumberedWithoutSeparators)
{
    CShape* pBox = AddBox(300, 300);
    SetRows(pBox,
            {{"_SETF(\"Width\";10)", "first", false},
             {nullptr, "line", false},
             {"_SETF(\"Width\";20)", "second", false}});
    View()->SelectShape(pBox);
    const double dBefore = Width(pBox);

    struct Case {
        const char* id;
        int n;
        double dWidth;  // after the run
        int nSteps;     // undo steps added
    };
    // The cases share one box and build on each other: number 2 skips the separator and leaves 20,
    // and the last two expect that 20 because they run nothing.
    const Case cases[] = {
        {"first", 1, 10.0, 1},
        {"second passes the separator", 2, 20.0, 1},
        {"beyond the rows", 3, 20.0, 0},
        {"zero", 0, 20.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int nSteps = UndoSteps();
        View()->RunShapeAction(c.n);
        EXPECT_EQ(Width(pBox), c.dWidth);
        EXPECT_EQ(UndoSteps(), nSteps + c.nSteps);
    }
    // One Undo takes back each run.
    ASSERT_TRUE(Doc()->OnEditUndo());
    // Only two of the four runs added a step, so the first undo goes from 20 to 10 and the second
    // to the starting width.
    EXPECT_EQ(Width(pBox), 10.0);
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Width(pBox), dBefore);
}

TEST_F(ViewActions, PromptsOfTheActionCommands)
{
    CShape* pBox = AddBox(300, 300);
    SetRows(pBox, {{"0", "first", false}, {nullptr, "line", false}, {"0", "second", true}});
    struct Case {
        const char* id;
        UINT nID;
        bool bSelected;
        BOOL bFound;
        const char* text;  // "stale": untouched
    };
    // Action1 is 33049 and Action10 is 33058, so 33048 and 33059 lie just outside. A disabled row
    // still gives its prompt, as 33050 shows.
    const Case cases[] = {
        {"Action1", 33049, true, TRUE, "first"},
        {"Action2 passes the separator", 33050, true, TRUE, "second"},
        {"Action3 beyond the rows", 33051, true, FALSE, "stale"},
        {"before the range", 33048, true, FALSE, "stale"},
        {"after the range", 33059, true, FALSE, "stale"},
        {"nothing selected", 33049, false, FALSE, "stale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll(-1);
        if (c.bSelected)
            View()->SelectShape(pBox);
        // The marker text shows that a failed lookup leaves the caller's string alone.
        CString strText = "stale";
        EXPECT_EQ(View()->GetActionPrompt(c.nID, strText), c.bFound);
        EXPECT_EQ(std::string(strText.view()), c.text);
    }
}

TEST_F(ViewActions, ADoubleClickWaitsUntilTheViewIsReady)
{
    // A box whose double click runs its next action; filled and laid out,
    // so that a click in its middle hits it.
    CShape* pBox = AddBox(300, 300);
    pBox->GetSection(0)->Filled.SetValue(1);
    pBox->UpdateBounds();
    SetRows(pBox, {{"_SETF(\"Width\";10)", "first", false}});
    pBox->SetDblClickAction(10);
    const double dBefore = Width(pBox);
    struct Case {
        const char* id;
        bool bReady;  // false: the view has not computed its grid spacing yet
        double dWidth;
        int nSteps;
    };
    // The order matters: the first case expects the untouched width, which the second then changes
    // to 10.
    const Case cases[] = {
        {"no grid spacing yet: nothing", false, dBefore, 0},
        {"ready: the action runs", true, 10.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Setting the ruler step to 0 puts the view back into its state before the spacing was
        // computed, whatever the setup has already done.
        if (c.bReady)
            View()->UpdateGridSpacing();
        else
            View()->m_dRulerStepX = 0.0;
        const int nSteps = UndoSteps();
        DoubleClickAt(300, 300);
        EXPECT_EQ(Width(pBox), c.dWidth);
        EXPECT_EQ(UndoSteps(), nSteps + c.nSteps);
    }
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
}  // namespace viewtest
