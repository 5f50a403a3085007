// Snapping what is dragged: the moved selection by its objects' points or by
// its frame, a text block, the objects an OLE drag carries; Shift's dominant
// axis, Alt inverting the switch, and the page index answering as the plain
// walk does on random pages.
#include <functional>
#include <random>
#include <string>

#include "tests/view/ViewSnapFixture.h"
#include "view/VelmoraViewSnapIndex.h"

namespace snaptest {
namespace {

constexpr std::array<int, 7> kGridOnly = {0, 1, 0, 0, 0, 0, 0};

class SnapDragTest : public SnapFixture {
public:
    SnapDragTest() { Flags(kGridOnly); }
    ~SnapDragTest() override { CVelmoraView::SetSnapIndexEnabled(true); }

    // A moved object: taking part in the move, with its record.
    template <class T>
    T* Moved(T* pShape)
    {
        pShape->SetInteractionState(INTERACT_MOVE);
        CMoveRecord record;
        record.m_pShape = pShape;
        record.m_pSnapshot = pShape->SavePositionFormulas();
        View().m_tempShapes.push_back(std::move(record));
        return pShape;
    }
    // A drag from (0, 0) to the raw point, the first step.
    void Step(const CDPoint& raw, int nTrackCount = 1, UINT nFlags = 0)
    {
        View().m_ptDown = CDPoint(0.0, 0.0);
        View().m_ptMoveOffset = CDPoint(0.0, 0.0);
        View().m_ptPrev = CDPoint(0.0, 0.0);
        View().m_ptCurRaw = raw;
        View().m_nTrackCount = nTrackCount;
        View().m_nMouseFlags = nFlags;
    }
    // A box carried by an OLE drag (the view owns it), not on the page.
    CTestShape* Dropped(double x, double y, double w, double h)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(w, h, x, y);
        CTestShape* pRaw = pBox.release();
        View().m_dropShapes.push_back(pRaw);
        return pRaw;
    }
};

void ExpectPoint(const CDPoint& got, double x, double y)
{
    EXPECT_DOUBLE_EQ(got.x, x);
    EXPECT_DOUBLE_EQ(got.y, y);
}

TEST_F(SnapDragTest, MovedObjectsOfferTheirOwnPoints)
{
    struct Row {
        const char* id;
        std::function<void(SnapDragTest&)> make;
        CDPoint want;
    };
    const Row rows[] = {
        // A corner at (203, 104) goes onto the grid point (200, 100).
        {"box corner", [](SnapDragTest& t) { t.Moved(t.AddBox(253, 129, 100, 50)); }, {-3, -4}},
        // Corners only near lines (code 1), a side middle on a grid point.
        {"side middle with a better code",
         [](SnapDragTest& t) { t.Moved(t.AddBox(300, 150, 140, 92)); },
         {0, 4}},
        {"connector ends, both free",
         [](SnapDragTest& t) { t.Moved(t.AddLine(203, 104, 396, 296, true)); },
         {-3, -4}},
        {"connector begin held by its handle",
         [](SnapDragTest& t) { t.Moved(t.AddLine(203, 104, 396, 296, true))->SetHotHandle(-2); },
         {4, 4}},
        {"connector end held by its handle",
         [](SnapDragTest& t) { t.Moved(t.AddLine(203, 104, 396, 296, true))->SetHotHandle(-3); },
         {-3, -4}},
        {"guide by its first handle",
         [](SnapDragTest& t) {
             CGuide* pGuide = t.AddGuide(false, 203.0);
             t.Moved(pGuide);
         },
         {-3, 0}},
        // A branch without a parent: its start (401, 501) before its tip
        // (506, 494); its corners and middles are not offered.
        {"branch start and tip",
         [](SnapDragTest& t) {
             CTestShape* pBranch = t.AddBox(456, 501, 110, 50);
             pBranch->SetRole(ROLE_SUB_CURVED);
             for (const CDPoint& p : {CDPoint(0, 25), CDPoint(105, 18)}) {
                 auto pControl = std::make_unique<CShapeControl>();
                 pControl->X.SetValue(p.x);
                 pControl->Y.SetValue(p.y);
                 pBranch->GetControls().push_back(std::move(pControl));
             }
             t.Moved(pBranch);
         },
         {-1, -1}},
        // Hanging from a parent its start stays glued: only the tip snaps.
        {"branch with a parent: its tip",
         [](SnapDragTest& t) {
             CTestShape* pParent = t.AddBox(1500, 1500, 100, 50);
             CTestShape* pBranch = t.AddBox(456, 501, 110, 50);
             pBranch->SetRole(ROLE_SUB_CURVED);
             for (const CDPoint& p : {CDPoint(0, 25), CDPoint(105, 18)}) {
                 auto pControl = std::make_unique<CShapeControl>();
                 pControl->X.SetValue(p.x);
                 pControl->Y.SetValue(p.y);
                 pBranch->GetControls().push_back(std::move(pControl));
             }
             const CString strId = CString("ObjID") + std::to_string(pParent->ObjID()).c_str();
             for (CCell* pCell : {static_cast<CCell*>(&pBranch->GetControls()[0]->X),
                                  static_cast<CCell*>(&pBranch->GetControls()[0]->Y)}) {
                 pCell->SetFormulaTextRaw(
                     strId + (pCell == &pBranch->GetControls()[0]->X ? ".Controls.X2" : ".Controls.Y2"));
                 pCell->SetKind(
                     static_cast<BYTE>(pCell->GetKindBits() | CELL_KIND_FORMULA | CELL_KIND_MANAGED));
             }
             ASSERT_EQ(pBranch->GetParentBranch(), pParent);
             t.Moved(pBranch);
         },
         {-6, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        View().DeleteTemporaryShapes();
        row.make(*this);
        Step(CDPoint(0, 0));
        ExpectPoint(View().SnapDragOffset(), row.want.x, row.want.y);
        ExpectPoint(View().m_ptCur, row.want.x, row.want.y);
        ExpectPoint(View().m_ptMoveOffset, -row.want.x, -row.want.y);
    }
}

TEST_F(SnapDragTest, TwelveObjectsSnapTheirPointsThirteenTheirFrame)
{
    Moved(AddBox(253, 129, 100, 50));
    // The frame's corners snap along lines only; its left middle and its
    // centre (199, 200) reach grid points, the centre the nearer.
    View().m_rcRubberBand = CDRect(103, 130, 295, 270);
    struct Row {
        int nTrackCount;
        CDPoint want;
    };
    for (const Row& row : {Row{12, {-3, -4}}, Row{13, {1, 0}}}) {
        SCOPED_TRACE(row.nTrackCount);
        Step(CDPoint(0, 0), row.nTrackCount);
        ExpectPoint(View().SnapDragOffset(), row.want.x, row.want.y);
    }
    // A frame corner on a grid point keeps the middles out.
    View().m_rcRubberBand = CDRect(102, 98, 402, 302);
    Step(CDPoint(0, 0), 13);
    ExpectPoint(View().SnapDragOffset(), -2, 2);
}

TEST_F(SnapDragTest, ShiftKeepsTheDominantAxisAndAltInvertsTheSwitch)
{
    // Its corner at (193, 94): moved by (10, 10) onto the grid point.
    Moved(AddBox(243, 119, 100, 50));
    struct Row {
        const char* id;
        int bSnap;
        bool bAlt;
        UINT nFlags;
        CDPoint raw;
        CDPoint want;
        CDPoint wantOffset;
    };
    const Row rows[] = {
        {"snapping", 1, false, 0, {10, 10}, {7, 6}, {-7, -6}},
        {"Alt turns it off", 1, true, 0, {10, 10}, {10, 10}, {-10, -10}},
        {"Alt turns it on", 0, true, 0, {10, 10}, {7, 6}, {-7, -6}},
        {"off", 0, false, 0, {10, 10}, {10, 10}, {-10, -10}},
        {"Shift, mostly across", 0, false, MK_SHIFT, {30, 6}, {30, 0}, {-30, 0}},
        {"Shift, mostly down", 0, false, MK_SHIFT, {5, 40}, {0, 40}, {0, -40}},
        {"Shift, a tie goes across", 0, false, MK_SHIFT, {-20, 20}, {-20, 0}, {20, 0}},
        {"Shift after snapping", 1, false, MK_SHIFT, {10, 13}, {7, 0}, {-7, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        View().m_bSnap = row.bSnap;
        SetAlt(row.bAlt);
        ASSERT_EQ(CVelmoraView::IsAltDown() != FALSE, row.bAlt);
        Step(row.raw, 1, row.nFlags);
        ExpectPoint(View().SnapDragOffset(), row.want.x, row.want.y);
        ExpectPoint(View().m_ptMoveOffset, row.wantOffset.x, row.wantOffset.y);
    }
    SetAlt(false);

    // A second step with Shift: the axis changes and the move along the
    // first one is taken back.
    View().m_bSnap = 0;
    Step(CDPoint(30, 6), 1, MK_SHIFT);
    ExpectPoint(View().SnapDragOffset(), 30, 0);
    View().m_ptCurRaw = CDPoint(35, 40);
    ExpectPoint(View().SnapDragOffset(), -30, 40);
    ExpectPoint(View().m_ptMoveOffset, 0, -40);
}

TEST_F(SnapDragTest, TextBlockSnapsByItsCornersThenItsMiddles)
{
    // The box's local origin at (500, 500).
    CTestShape* pBox = AddBox(600, 550, 200, 100);
    CTextBlock* pText = pBox->AddTextBlock();
    struct Row {
        const char* id;
        CDPoint origin;
        CDPoint size;
        UINT nFlags;
        CDPoint want;
    };
    const Row rows[] = {
        {"corner on a grid point", {3, 4}, {80, 20}, 0, {-3, -4}},
        {"middle with a better code", {30, 4}, {140, 92}, 0, {0, 4}},
        {"no Shift rule", {3, 4}, {80, 20}, MK_SHIFT, {-3, -4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        pText->TextOriginX.SetValue(row.origin.x);
        pText->TextOriginY.SetValue(row.origin.y);
        pText->TextWidth.SetValue(row.size.x);
        pText->TextHeight.SetValue(row.size.y);
        View().m_pHitShape = pBox;
        Step(CDPoint(0, 0), 1, row.nFlags);
        ExpectPoint(View().SnapTextDragOffset(), row.want.x, row.want.y);
        ExpectPoint(View().m_ptMoveOffset, -row.want.x, -row.want.y);
    }

    // Alt held: the text block goes where the pointer takes it.
    pText->TextOriginX.SetValue(3.0);
    pText->TextOriginY.SetValue(4.0);
    pText->TextWidth.SetValue(80.0);
    pText->TextHeight.SetValue(20.0);
    SetAlt(true);
    Step(CDPoint(0, 0));
    ExpectPoint(View().SnapTextDragOffset(), 0, 0);
    SetAlt(false);

    // Without a text block nothing but the offset comes back.
    View().m_pHitShape = AddBox(1000, 1000, 10, 10);
    Step(CDPoint(7, 8));
    View().m_ptMoveOffset = CDPoint(-2, -2);
    View().m_ptCur = CDPoint(55, 66);
    ExpectPoint(View().SnapTextDragOffset(), 5, 6);
    ExpectPoint(View().m_ptCur, 55, 66);
    ExpectPoint(View().m_ptMoveOffset, -2, -2);
}

TEST_F(SnapDragTest, DroppedObjectsCornerAndSideTrackers)
{
    struct Row {
        const char* id;
        std::function<void(SnapDragTest&)> make;
        int nTrackCount;
        CDPoint want;
    };
    const Row rows[] = {
        {"corner", [](SnapDragTest& t) { t.Dropped(253, 129, 100, 50); }, 1, {-3, -4}},
        {"side middle with a better code", [](SnapDragTest& t) { t.Dropped(300, 150, 140, 92); }, 1, {0, 4}},
        // Corners snap nothing, the middles only along lines, the centre
        // (199, 201) to a grid point.
        {"centre", [](SnapDragTest& t) { t.Dropped(199, 201, 146, 146); }, 1, {1, -1}},
        // Two corners at the same code: (203, 104) is 5 from its grid point,
        // the second box's (598, 402) 2.8.
        {"nearer of two corners",
         [](SnapDragTest& t) {
             t.Dropped(253, 129, 100, 50);
             t.Dropped(648, 427, 100, 50);
         },
         1,
         {2, -2}},
        {"first of two equally near corners",
         [](SnapDragTest& t) {
             t.Dropped(253, 129, 100, 50);
             t.Dropped(647, 429, 100, 50);
         },
         1,
         {-3, -4}},
        {"connector ends",
         [](SnapDragTest& t) {
             CTestShape* pLine = t.Dropped(0, 0, 0, 0);
             pLine->MakeOneDimensional();
             pLine->m_nType = 5;
             pLine->m_bConnector = TRUE;
             pLine->BeginX.SetValue(396);
             pLine->BeginY.SetValue(296);
             pLine->EndX.SetValue(505);
             pLine->EndY.SetValue(698);
         },
         1,
         {-5, 2}},
        {"thirteen: the frame's corners", [](SnapDragTest& t) { t.Dropped(253, 129, 100, 50); }, 13, {-2, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        for (CPaint* pShape : View().m_dropShapes)
            delete pShape;
        View().m_dropShapes.clear();
        row.make(*this);
        View().m_rcRubberBand = CDRect(102, 98, 402, 302);
        Step(CDPoint(0, 0), row.nTrackCount);
        ExpectPoint(View().SnapDropOffset(), row.want.x, row.want.y);
        ExpectPoint(View().m_ptCur, row.want.x, row.want.y);
    }

    // The step is measured from the previous point; Alt inverts the switch.
    struct AltRow {
        int bSnap;
        bool bAlt;
        CDPoint want;
    };
    for (const AltRow& row : {AltRow{1, false, {7, 6}}, AltRow{1, true, {10, 10}}, AltRow{0, true, {7, 6}},
                              AltRow{0, false, {10, 10}}}) {
        SCOPED_TRACE(row.bSnap * 10 + row.bAlt);
        View().m_bSnap = row.bSnap;
        SetAlt(row.bAlt);
        for (CPaint* pShape : View().m_dropShapes)
            delete pShape;
        View().m_dropShapes.clear();
        Dropped(243, 119, 100, 50);  // its corner at (193, 94)
        Step(CDPoint(15, 15));
        View().m_ptPrev = CDPoint(5, 5);
        ExpectPoint(View().SnapDropOffset(), row.want.x, row.want.y);
    }
    SetAlt(false);
}

TEST_F(SnapDragTest, SnapCurrentPointFollowsTheSwitchAndAlt)
{
    for (int bSnap : {0, 1}) {
        for (bool bAlt : {false, true}) {
            SCOPED_TRACE(bSnap * 10 + bAlt);
            View().m_bSnap = bSnap;
            SetAlt(bAlt);
            View().m_ptCur = CDPoint(103, 205);
            const bool bOn = (bSnap != 0) != bAlt;
            EXPECT_EQ(View().SnapCurrentPoint(), bOn ? 3 : 0);
            ExpectPoint(View().m_ptCur, bOn ? 100 : 103, bOn ? 200 : 205);
        }
    }
    SetAlt(false);
}

// The page index must answer as the plain walk over the page: random pages
// of boxes (turned and flipped, with points and vertices), lines, groups
// and guides, every switch at random.
TEST_F(SnapDragTest, IndexAnswersAsThePlainWalk)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> place(-500.0, 2500.0);
    std::uniform_real_distribution<double> size(0.0, 200.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int nPage = 0; nPage < 4; nPage++) {
        SCOPED_TRACE(nPage);
        m_Page.ResetRegistry();
        m_Page.m_pRoot = std::make_unique<CGroup>();
        m_pRoot = m_Page.GetRootGroup();
        m_pRoot->SetViewContext(&m_Context);
        View().m_pPageGroup = m_pRoot;
        View().DeleteTemporaryShapes();
        m_Drawing.m_dSensitive = 5.0 + 40.0 * unit(random);
        m_Drawing.m_nPointMode = coin(random);
        for (int n = 0; n < 200; n++) {
            const double w = size(random), h = size(random);
            if (n % 10 == 9) {
                AddLine(place(random), place(random), place(random), place(random), coin(random) != 0);
                continue;
            }
            std::vector<CDPoint> points, vertices;
            for (int i = coin(random) * 3; i > 0; i--)
                points.push_back(CDPoint(w * unit(random), h * unit(random) * 1.5));
            for (int i = coin(random) * 2; i > 0; i--)
                vertices.push_back(CDPoint(w * unit(random), h * unit(random)));
            CTestShape* pBox = AddBox(place(random), place(random), w, h, points, vertices);
            if (n % 7 == 0) {
                pBox->GetTransformCells()->Angle.SetValue(6.0 * unit(random));
                pBox->GetTransformCells()->FlipY.SetValue(coin(random));
            }
        }
        for (int n = 0; n < 10; n++)
            AddGuide(coin(random) != 0, place(random));
        std::array<int, 7> flags;
        for (int& f : flags)
            f = coin(random);
        Flags(flags);
        const double t = View().GetSnapDistance();
        const CSnapIndex index(m_pRoot, true, t);
        for (int n = 0; n < 400; n++) {
            const CDPoint P(place(random), place(random));
            CDPoint plain = P, indexed = P;
            View().m_pSnapIndex = nullptr;
            const int nPlain = View().SnapPoint(plain);
            View().m_pSnapIndex = &index;
            const int nIndexed = View().SnapPoint(indexed);
            View().m_pSnapIndex = nullptr;
            ASSERT_EQ(nPlain, nIndexed) << P.x << ", " << P.y;
            ASSERT_EQ(plain.x, indexed.x);
            ASSERT_EQ(plain.y, indexed.y);
        }
        // Whole drag steps, twelve objects and a frame, both ways.
        for (int n = 0; n < 12; n++)
            Moved(m_pRoot->GetMember(n));
        for (int nCount : {12, 13}) {
            View().m_rcRubberBand = CDRect(100, 200, 700, 500);
            for (int n = 0; n < 20; n++) {
                const CDPoint raw(place(random) / 4, place(random) / 4);
                CDPoint offsets[2];
                for (int nWay = 0; nWay < 2; nWay++) {
                    CVelmoraView::SetSnapIndexEnabled(nWay == 1);
                    Step(raw, nCount);
                    offsets[nWay] = View().SnapDragOffset();
                }
                ASSERT_EQ(offsets[0].x, offsets[1].x);
                ASSERT_EQ(offsets[0].y, offsets[1].y);
            }
        }
        View().DeleteTemporaryShapes();
        m_Page.ResetRegistry();
    }
}

// A move keeps its snap index from step to step while the page's members
// stay; a new member makes a new one, the end of the move drops it. Each
// step answers as the plain walk over the page does.
TEST_F(SnapDragTest, AMoveKeepsItsIndexWhileThePageStays)
{
    Flags({0, 1, 1, 0, 0, 0, 0});
    for (int n = 0; n < 70; n++)
        AddBox(40.0 + 37.0 * (n % 10), 40.0 + 53.0 * (n / 10), 20, 12);
    Moved(AddBox(900, 900, 30, 20));
    auto offset = [&](const CDPoint& raw, bool bIndexed) {
        CVelmoraView::SetSnapIndexEnabled(bIndexed);
        Step(raw);
        return View().SnapDragOffset();
    };
    const CDPoint raws[] = {CDPoint(-481, -507), CDPoint(-700, -640), CDPoint(-563.5, -611.25)};
    const CSnapIndex* pKept = nullptr;
    for (const CDPoint& raw : raws) {
        const CDPoint plain = offset(raw, false);
        const CDPoint indexed = offset(raw, true);
        EXPECT_EQ(plain.x, indexed.x);
        EXPECT_EQ(plain.y, indexed.y);
        ASSERT_NE(View().m_pMoveSnapIndex, nullptr);
        if (pKept != nullptr) {
            EXPECT_EQ(View().m_pMoveSnapIndex.get(), pKept) << "the same index serves the next step";
        }
        pKept = View().m_pMoveSnapIndex.get();
    }
    // A box near the next point: a new index, which offers it.
    AddBox(300, 300, 20, 12);
    const CDPoint plain = offset(CDPoint(-601, -601), false);
    const CDPoint indexed = offset(CDPoint(-601, -601), true);
    EXPECT_NE(View().m_pMoveSnapIndex.get(), pKept);
    EXPECT_EQ(plain.x, indexed.x);
    EXPECT_EQ(plain.y, indexed.y);
    View().DeleteTemporaryShapes();
    EXPECT_EQ(View().m_pMoveSnapIndex, nullptr);
}

}  // namespace
}  // namespace snaptest
