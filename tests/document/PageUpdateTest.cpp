// A page at the end of an operation: the update step with its lock and what
// it asks of the document, and the fit-to-pages factor from the printer
// geometry, the sheets of the fit choice, the drawing scale and the content.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/shapes/Shape.h"
#include "platform/mfc/Geometry.h"
#include "tests/document/TestDocument.h"
#include "tests/support/render/StandInContext.h"

namespace {

// The test document with a set printer geometry (or none).
class CPrintingDocument : public CTestDocument {
public:
    explicit CPrintingDocument(CDrawing* pDrawing)
        : CTestDocument(pDrawing)
    {
    }
    // Answers from the fields below, so a test can change printer, paper or margins between two
    // updates. Without a printer it returns FALSE before writing anything to the layout.
    BOOL GetPrintLayout(CPrintLayout& layout) const override
    {
        if (!m_bPrinter)
            return FALSE;
        layout.dLeft = 50.0;
        layout.dTop = 60.0;
        layout.dRight = 70.0;
        layout.dBottom = 80.0;
        layout.cx = m_Paper.cx;
        layout.cy = m_Paper.cy;
        // Set on its own, not derived from the four margins above: at its default of 0 a single
        // sheet counts its full 2100 across, although margins of 50 and 70 are reported.
        layout.dMargin0 = m_dLargestMargin;
        return TRUE;
    }
    double GetPrintMargin() const override { return m_dPrintMargin; }
    void GetFitPagesGrid(int& nAcross, int& nDown) const override
    {
        nAcross = m_nAcross;
        nDown = m_nDown;
    }

    bool m_bPrinter = true;
    CSize m_Paper{2100, 2970};  // margins 50, 60, 70, 80
    double m_dLargestMargin = 0.0;
    double m_dPrintMargin = 0.0;
    int m_nAcross = 1;
    int m_nDown = 1;
};

// Links one page to what an update asks: the root group has a view context, the context has the
// drawing, and the drawing has the document with the printer and a view that counts requests. The
// last test cuts these links one at a time.
class PageUpdate : public ::testing::Test {
protected:
    PageUpdate()
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        // The raw pointer is taken before the move, since the drawing owns the page from then on.
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Drawing.SetDocument(&m_Document);
        // Print size 1 chooses fit to pages; with 0 the factor is 1 whatever the content.
        m_Drawing.SetPrintSize(1);
        m_Context.SetPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        m_pPage->GetRootGroup()->SetViewContext(&m_Context);
        m_pView = m_Document.AddView(m_pPage->GetRootGroup(), &m_Context);
    }
    // The root's bounds, as the bounds operation leaves them, and one
    // member whose box they are, so that the update step finds them again.
    void SetContent(double x1, double y1, double x2, double y2)
    {
        CGroup* pRoot = m_pPage->GetRootGroup();
        // One member serves all calls: the first creates it and hands it to the root, later ones
        // only move its box, so content from an earlier row cannot widen a later one.
        if (m_pMember == nullptr) {
            auto pShape = std::make_unique<CShape>();
            m_pMember = pShape.get();
            pRoot->AddChild(std::move(pShape));
        }
        m_pMember->SetBounds(CDPoint(x1, y1), CDPoint(x2, y2));
        // The root gets the same box directly, because FitFactor calls UpdateExtentScale without
        // the gathering that UpdateChanged does.
        pRoot->SetBounds(CDPoint(x1, y1), CDPoint(x2, y2));
    }

    CDrawing m_Drawing;
    CPrintingDocument m_Document{&m_Drawing};
    CStandInContext m_Context;
    CPage* m_pPage = nullptr;
    CTestMapView* m_pView = nullptr;
    CShape* m_pMember = nullptr;
};

TEST_F(PageUpdate, EachFlagAsksItsRefreshUnlessLocked)
{
    struct Row {
        const char* id;
        int nNeedsUpdate;
        int nChanged;
        int nLocks;
        int nWantScrollBars;
        int nWantRevalidations;
    };
    const Row rows[] = {
        {"nothing", 0, 0, 0, 0, 0}, {"needs-update", 1, 0, 0, 1, 0}, {"changed", 0, 1, 0, 0, 1},
        {"both", 1, 1, 0, 1, 1},    {"locked", 1, 1, 1, 0, 0},       {"locked-twice", 1, 1, 2, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pView->m_nScrollBars = 0;
        m_pView->m_nRevalidated = 0;
        m_pPage->SetNeedsUpdate(row.nNeedsUpdate);
        m_pPage->SetChangeFlag(row.nChanged);
        {
            // The locks live in this inner block, so their destructors release them before the
            // checks that follow it.
            std::vector<std::unique_ptr<CPageUpdateLock>> locks;
            for (int i = 0; i < row.nLocks; i++)
                locks.push_back(std::make_unique<CPageUpdateLock>(*m_pPage));
            m_pPage->UpdateChanged();
            EXPECT_EQ(m_pView->m_nScrollBars, row.nWantScrollBars);
            EXPECT_EQ(m_pView->m_nRevalidated, row.nWantRevalidations);
            // Locked, both flags wait for the next update.
            EXPECT_EQ(m_pPage->GetNeedsUpdate(), row.nLocks != 0 ? row.nNeedsUpdate : 0);
            EXPECT_EQ(m_pPage->GetChangeFlag(), row.nLocks != 0 ? row.nChanged : 0);
            // Locks are counted: with two held, releasing one still blocks the update.
            if (row.nLocks == 2) {
                locks.pop_back();
                m_pPage->UpdateChanged();
                EXPECT_EQ(m_pView->m_nScrollBars, 0);
            }
        }
        EXPECT_EQ(m_pPage->GetUpdateLock(), 0);
        // For the locked rows this is the first update that gets through. For the others the flags
        // are already cleared, so it adds nothing and a request stays counted once, not twice.
        // Both kinds of row can therefore share these expectations.
        m_pPage->UpdateChanged();
        EXPECT_EQ(m_pView->m_nScrollBars, row.nNeedsUpdate);
        EXPECT_EQ(m_pView->m_nRevalidated, row.nChanged);
        EXPECT_EQ(m_pPage->GetNeedsUpdate(), 0);
        EXPECT_EQ(m_pPage->GetChangeFlag(), 0);
    }
}

TEST_F(PageUpdate, TheUpdateRecomputesTheFitFactor)
{
    // Grown by 2 a side, the content is 4000 wide and 104 high; 104 / 2970 is far smaller, so the
    // width decides.
    SetContent(0.0, 0.0, 3996.0, 100.0);
    m_pPage->SetNeedsUpdate(1);
    m_pPage->UpdateChanged();
    // One sheet 2100 wide, no margin to take off: 4000 / 2100.
    EXPECT_DOUBLE_EQ(m_pPage->GetExtentScale(), 4000.0 / 2100.0);
    // Only the change flag: no recomputation.
    SetContent(0.0, 0.0, 100.0, 100.0);
    // A recomputed factor would be 104 / 2100, about 0.05, so the old value shows that this flag
    // alone leaves it as it was.
    m_pPage->SetChangeFlag(1);
    m_pPage->UpdateChanged();
    EXPECT_DOUBLE_EQ(m_pPage->GetExtentScale(), 4000.0 / 2100.0);
}

TEST_F(PageUpdate, TheUpdateGathersTheRootBoundsFromItsMembers)
{
    // The views renew their bars from the root's bounds: an object moved off
    // the page must be in them by then.
    SetContent(0.0, 0.0, 100.0, 100.0);
    // Only the member moves; the root keeps its 0 to 100 box until an update gathers it again.
    m_pMember->SetBounds(CDPoint(-500.0, 20.0), CDPoint(4000.0, 60.0));
    struct Row {
        const char* id;
        int nNeedsUpdate;
        CDPoint wantMin;
        CDPoint wantMax;
    };
    // The order matters: the root carries over between rows, so the row expecting the old bounds
    // must run before the one that replaces them.
    const Row rows[] = {
        {"change-flag-only", 0, CDPoint(0.0, 0.0), CDPoint(100.0, 100.0)},
        {"needs-update", 1, CDPoint(-500.0, 20.0), CDPoint(4000.0, 60.0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pPage->SetNeedsUpdate(row.nNeedsUpdate);
        m_pPage->SetChangeFlag(1);
        m_pPage->UpdateChanged();
        const CGroup* pRoot = m_pPage->GetRootGroup();
        EXPECT_EQ(pRoot->GetBoundsMin()->x, row.wantMin.x);
        EXPECT_EQ(pRoot->GetBoundsMin()->y, row.wantMin.y);
        EXPECT_EQ(pRoot->GetBoundsMax()->x, row.wantMax.x);
        EXPECT_EQ(pRoot->GetBoundsMax()->y, row.wantMax.y);
    }
}

TEST_F(PageUpdate, FitFactor)
{
    // The larger of width / W and height / H is the factor, and it may fall below 1. The two
    // threshold rows sit exactly on 0.01 times the drawing scale (0.01 at scale 1, 1.0 at scale
    // 100) and give 1. So does a sheet with nothing left between its margins: 2100 - 2 * 1050 = 0.
    struct Row {
        const char* id;
        int nPrintSize;
        CSize paper;
        int nPrintMargin;
        int nLargestMargin;
        int nAcross;
        int nDown;
        double dScale;
        CDRect content;  // root bounds, any corner order
        // In print-margin-raises-margins the print margin of 200 replaces the smaller 50 and 70,
        // so the extra sheet adds 2100 - 400 = 1700. The other sheet also loses 400, W is 3400,
        // and the content is 3296 + 4 = 3300 wide.
        double dWant;
    };
    // Margins 50, 60, 70, 80 throughout. W = ((across - 1) * (cx - l - r) +
    // cx - 2 max(p, m0)) * scale, H likewise; content grows 2 * scale a side.
    const Row rows[] = {
        {"actual-size", 0, {2100, 2970}, 0, 0, 1, 1, 1.0, {0, 0, 9000, 9000}, 1.0},
        {"one-sheet-width-decides", 1, {2100, 2970}, 0, 0, 1, 1, 1.0, {0, 0, 4196, 100}, 4200.0 / 2100.0},
        {"one-sheet-height-decides", 1, {2100, 2970}, 0, 0, 1, 1, 1.0, {0, 0, 100, 5936}, 5940.0 / 2970.0},
        {"below-one-kept", 1, {2100, 2970}, 0, 0, 1, 1, 1.0, {0, 0, 1046, 100}, 1050.0 / 2100.0},
        {"corners-reversed", 1, {2100, 2970}, 0, 0, 1, 1, 1.0, {4196, 100, 0, 0}, 4200.0 / 2100.0},
        {"two-across", 1, {2100, 2970}, 0, 0, 2, 1, 1.0, {0, 0, 3976, 100}, 3980.0 / (1980.0 + 2100.0)},
        {"largest-margin", 1, {2100, 2970}, 0, 100, 1, 1, 1.0, {0, 0, 1896, 100}, 1900.0 / 1900.0},
        {"print-margin-raises-margins",
         1,
         {2100, 2970},
         200,
         100,
         2,
         1,
         1.0,
         {0, 0, 3296, 100},
         3300.0 / (1700.0 + 2100.0 - 400.0)},
        {"drawing-scale", 1, {2100, 2970}, 0, 0, 1, 1, 10.0, {0, 0, 41960, 1000}, 42000.0 / 21000.0},
        {"no-paper", 1, {0, 2970}, 0, 0, 1, 1, 1.0, {0, 0, 9000, 9000}, 1.0},
        {"content-too-narrow", 1, {2100, 2970}, 0, 0, 1, 1, 1.0, {0, 0, 0.01, 9000}, 1.0},
        {"content-too-low", 1, {2100, 2970}, 0, 0, 1, 1, 100.0, {0, 0, 9000, 1.0}, 1.0},
        {"margins-eat-the-sheet", 1, {2100, 2970}, 1050, 0, 1, 1, 1.0, {0, 0, 9000, 9000}, 1.0},
        {"margins-beyond-the-sheet", 1, {2100, 2970}, 5000, 0, 3, 3, 1.0, {0, 0, 9000, 9000}, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Drawing.SetPrintSize(row.nPrintSize);
        m_Drawing.SetScaleValue(row.dScale);
        m_Document.m_Paper = row.paper;
        m_Document.m_dPrintMargin = row.nPrintMargin;
        m_Document.m_dLargestMargin = row.nLargestMargin;
        m_Document.m_nAcross = row.nAcross;
        m_Document.m_nDown = row.nDown;
        SetContent(row.content.left, row.content.top, row.content.right, row.content.bottom);
        m_pPage->UpdateExtentScale();
        EXPECT_DOUBLE_EQ(m_pPage->GetExtentScale(), row.dWant);
    }
}

TEST_F(PageUpdate, WithoutContextDrawingOrDocumentTheFactorIsOne)
{
    SetContent(0.0, 0.0, 9000.0, 9000.0);
    m_pPage->UpdateExtentScale();
    // The factor is 9004 / 2100, about 4.29. Without this start above 1, the checks below could
    // pass on a factor that was not reset.
    ASSERT_GT(m_pPage->GetExtentScale(), 1.0);

    m_Document.m_bPrinter = false;
    m_pPage->UpdateExtentScale();
    EXPECT_EQ(m_pPage->GetExtentScale(), 1.0);
    // Each link is restored before the next is cut, so a factor of 1 has a single cause.
    m_Document.m_bPrinter = true;

    m_Drawing.SetDocument(nullptr);
    m_pPage->UpdateExtentScale();
    EXPECT_EQ(m_pPage->GetExtentScale(), 1.0);
    m_pPage->SetNeedsUpdate(1);
    m_pPage->SetChangeFlag(1);
    m_pPage->UpdateChanged();  // no document to ask: the flags still go
    EXPECT_EQ(m_pPage->GetNeedsUpdate(), 0);
    EXPECT_EQ(m_pPage->GetChangeFlag(), 0);
    m_Drawing.SetDocument(&m_Document);

    m_pPage->GetRootGroup()->SetViewContext(nullptr);
    m_pPage->UpdateExtentScale();
    EXPECT_EQ(m_pPage->GetExtentScale(), 1.0);

    // A page given no root group and added to no drawing: both calls must cope with having nothing
    // to ask.
    CPage bare;
    bare.UpdateExtentScale();
    bare.SetNeedsUpdate(1);
    bare.UpdateChanged();
    EXPECT_EQ(bare.GetExtentScale(), 1.0);
}

}  // namespace
