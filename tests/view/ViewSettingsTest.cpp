// A map saved with a view's grid, snap and glue settings reopens with them
// in its new view, through the document's own save and open; settings out
// of their range in the file take the view's defaults and the map still
// opens.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Round-trips one plain record of view settings through a real file and compares the result field
// by field. Put copies the record into the live view, SaveAndReopen saves, closes and opens the
// map, and ExpectSettings reads the same fields back from the view of the reopened document. The
// first test expects the saved record itself. The second saves records with bad fields, among them
// the two constants here, and expects those fields to fall back to the initial values of Settings.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a view keeps of the grid, snap and glue.
struct Settings {
    // These initial values double as the expected fallbacks in the out-of-range test, so they must
    // stay equal to the defaults the view applies.
    double dBaseX = 0.0;
    double dBaseY = 0.0;
    double dOriginX = 0.0;
    double dOriginY = 0.0;
    int nDensityX = 1;
    int nDensityY = 1;
    int nFollowZoom = 1;
    int nPrintGrid = 0;
    int nSnap = 1;
    std::array<int, 7> snapFlags{0, 1, 0, 1, 0, 0, 1};
    BOOL bGlue = TRUE;
    std::array<int, 5> glueOptions{0, 1, 0, 0, 1};
};

// Grid and snap values are assigned straight to the view's members, which lets a row place NaN or
// a density of 9 there before the save.
void Put(CVelmoraView& view, const Settings& s)
{
    view.m_dGridBaseX = s.dBaseX;
    view.m_dGridBaseY = s.dBaseY;
    view.m_dGridOriginX = s.dOriginX;
    view.m_dGridOriginY = s.dOriginY;
    // The two flag members carry a number, not a yes or no: the tests expect 0 and 2 to survive
    // and 3 to be refused.
    view.m_bGridFlagA = s.nDensityX;
    view.m_bGridFlagB = s.nDensityY;
    view.m_bShowFineGrid = s.nFollowZoom;
    view.m_bPrintGrid = s.nPrintGrid;
    view.m_bSnap = s.nSnap;
    view.m_snapFlags = s.snapFlags;
    view.GetContext()->SetGlueOn(s.bGlue);
    for (int i = 0; i < 5; ++i)
        view.GetContext()->SetGlueOption(i, s.glueOptions[static_cast<size_t>(i)]);
}

// Doubles are compared exactly, and NaN never equals itself, so an expected record must not hold
// NaN.
void ExpectSettings(CVelmoraView& view, const Settings& s)
{
    EXPECT_EQ(view.m_dGridBaseX, s.dBaseX);
    EXPECT_EQ(view.m_dGridBaseY, s.dBaseY);
    EXPECT_EQ(view.m_dGridOriginX, s.dOriginX);
    EXPECT_EQ(view.m_dGridOriginY, s.dOriginY);
    EXPECT_EQ(view.m_bGridFlagA, s.nDensityX);
    EXPECT_EQ(view.m_bGridFlagB, s.nDensityY);
    EXPECT_EQ(view.m_bShowFineGrid, s.nFollowZoom);
    EXPECT_EQ(view.m_bPrintGrid, s.nPrintGrid);
    EXPECT_EQ(view.m_bSnap, s.nSnap);
    EXPECT_EQ(view.m_snapFlags, s.snapFlags);
    EXPECT_EQ(view.GetContext()->IsGlueOn(), s.bGlue);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view.GetContext()->GetGlueOption(i), s.glueOptions[static_cast<size_t>(i)]) << i;
}

class ViewSettings : public ViewFixture {
protected:
    // Saves a new map whose view holds the settings, closes it and opens
    // the file again; the view of the reopened map (null when none).
    CVelmoraView* SaveAndReopen(const Settings& saved, const char* pszName)
    {
        if (NewDoc() == nullptr)
            return nullptr;
        // This single box is the one member the out-of-range test counts on page 0 after
        // reopening.
        AddBox(1000.0, 800.0, 200.0, 100.0, "Theme");
        Put(*View(), saved);
        const std::string path = testenv::MakeTempDir(pszName) + "/map.tvd";
        if (!Doc()->OnSaveDocument(path.c_str()))
            return nullptr;
        // With the first document closed, the values checked later come from the file and not from
        // the view that Put filled.
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
        // The cast gives null both for a failed open and for a document of another class, so one
        // check covers both.
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(path.c_str()));
        Pump();
        if (pDoc == nullptr)
            return nullptr;
        m_pReopened = pDoc;
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetNextView(pos)) : nullptr;
    }

    // Borrowed pointer, set only when the open succeeds; read it before the documents are closed
    // again.
    CVelmoraDoc* m_pReopened = nullptr;
};

TEST_F(ViewSettings, SavedMapReopensWithItsGridSnapAndGlue)
{
    // Every field, down to each array element, differs from its initial value, so a setting lost
    // on the way cannot pass as a default. X and Y also differ, which exposes a swap.
    Settings saved;
    saved.dBaseX = 25.5;
    saved.dBaseY = 40.25;
    saved.dOriginX = 12.5;
    saved.dOriginY = 7.75;
    saved.nDensityX = 0;
    saved.nDensityY = 2;
    saved.nFollowZoom = 0;
    saved.nPrintGrid = 1;
    saved.nSnap = 0;
    saved.snapFlags = {1, 0, 1, 0, 1, 1, 0};
    saved.bGlue = FALSE;
    saved.glueOptions = {1, 0, 1, 1, 0};
    CVelmoraView* pView = SaveAndReopen(saved, "view-settings-round-trip");
    ASSERT_NE(pView, nullptr);
    ExpectSettings(*pView, saved);
    // The view took the record over.
    EXPECT_EQ(m_pReopened->GetLoadedViewSettings(), nullptr);
}

TEST_F(ViewSettings, FieldsOutOfRangeTakeTheDefaultsAndTheMapOpens)
{
    struct Row {
        const char* id;
        Settings saved;
        Settings want;
    };
    // Starts from the initial values and applies one change, so a row spells out only what
    // differs.
    auto with = [](auto change) {
        Settings s;
        change(s);
        return s;
    };
    const Settings defaults;
    const Row rows[] = {
        {"density-3", with([](Settings& s) { s.nDensityX = 3; }), defaults},
        {"density-negative", with([](Settings& s) { s.nDensityY = -1; }), defaults},
        {"spacing-negative", with([](Settings& s) { s.dBaseX = -5.0; }), defaults},
        {"spacing-nan", with([](Settings& s) { s.dBaseY = kNaN; }), defaults},
        {"spacing-infinite", with([](Settings& s) { s.dBaseX = kInf; }), defaults},
        {"spacing-absurd", with([](Settings& s) { s.dBaseY = 1e300; }), defaults},
        {"origin-negative", with([](Settings& s) { s.dOriginX = -1.0; }), defaults},
        {"origin-nan", with([](Settings& s) { s.dOriginY = kNaN; }), defaults},
        // One bad field leaves the good ones.
        {"one-bad-among-good", with([](Settings& s) {
             // The base X of -5.0 returns to 0.0 and the density of 9 to 1, while 30.0 and 2
             // survive; resetting the whole record would fail this row.
             s.dBaseX = -5.0;
             s.dBaseY = 30.0;
             s.nDensityX = 9;
             s.nDensityY = 2;
         }),
         with([](Settings& s) {
             s.dBaseY = 30.0;
             s.nDensityY = 2;
         })},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CVelmoraView* pView = SaveAndReopen(row.saved, row.id);
        ASSERT_NE(pView, nullptr);
        ExpectSettings(*pView, row.want);
        // The page must be asserted first because the next line dereferences it.
        ASSERT_NE(m_pReopened->GetDrawing()->GetPage(0), nullptr);
        EXPECT_EQ(m_pReopened->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 1);
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
    }
}

}  // namespace
}  // namespace viewtest
