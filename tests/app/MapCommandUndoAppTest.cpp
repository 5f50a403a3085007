// The map commands that put new branches in place of the old ones (a theme
// chosen in Format Map, a branch form from the menus, Arrange Map, the map an
// outline import generates), undone and redone in the running program: what
// is selected afterwards lies on the page with its handles on its own frame,
// and a click on an empty part of the page clears it. And the map stays drawn
// behind the open Format Map dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "platform/host/VirtualScreen.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/PixelCanvas.h"
#include "view/SelItem.h"
#include "view/VelmoraView.h"

namespace {

const char* const kTripPlan = "Trip plan\r\n\tTravel\r\n\t\tTrain\r\n\t\tCar\r\n\tBudget\r\n\t\tFlights\r\n"
                              "\t\tHotels\r\n\tPlaces\r\n\t\tMuseums\r\n\t\tBeaches\r\n";

class MapCommandUndoAppTest : public apptest::AppTest {
public:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        m_driver.AnswerEveryMessageBox([](const CString& text, const CString&, UINT) {
            ADD_FAILURE() << "message: " << static_cast<const char*>(text);
            return IDOK;
        });
    }

    CVelmoraView* View() const
    {
        return m_pDoc != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetActiveMapView()) : nullptr;
    }
    CGroup* Root() const
    {
        CVelmoraView* pView = View();
        return pView != nullptr ? dynamic_cast<CGroup*>(pView->GetRootShape()) : nullptr;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID, 0);
        m_driver.RunUntilIdle();
    }

    // File > Import > Outline, the file's path typed into the file dialog.
    void ImportTrip()
    {
        const size_t nBefore = App().m_openDocuments.size();
        const std::string strPath = WriteFile("trip.txt", kTripPlan);
        m_driver.AnswerModal(platform::ModalKind::Dialog, [strPath](HWND hDlg) {
            ::SetDlgItemText(hDlg, edt1, strPath.c_str());
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        });
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_IMPORT_OUTLINE, 0);
        m_driver.RunUntilIdle();
        m_pDoc = App().m_openDocuments.size() > nBefore ? App().m_openDocuments.back() : nullptr;
    }

    // Format > Format Map, the theme chosen in its list, then OK; while it
    // is open, the view's picture whileOpen runs.
    void FormatMap(const std::string& strTheme, const std::function<void()>& whileOpen = {})
    {
        FormatMapWithTheme(View()->m_hWnd, strTheme, whileOpen);
    }

    // Every main branch selected, alone.
    void SelectMainBranches()
    {
        CVelmoraView* pView = View();
        pView->DeselectAll();
        CGroup* pRoot = Root();
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            if (pRoot->GetMember(i)->GetMapLevel() == 1)
                pView->SelectShape(pRoot->GetMember(i), TRUE);
    }

    // What is wrong with the selection: an entry off the page, a sub-object
    // outside its entry, or handles away from the frame of the shape's size.
    std::vector<std::string> SelectionProblems() const
    {
        std::vector<std::string> problems;
        CGroup* pRoot = Root();
        for (const auto& pItem : *View()->GetSelection()) {
            CPaint* pShape = pItem->m_pShape;
            std::ostringstream name;
            name << "entry \"" << static_cast<const char*>(pShape->GetText()) << "\" (role "
                 << pShape->GetRole() << ")";
            if (pShape->GetParent() != pRoot || pRoot->IndexOfMember(pShape) < 0) {
                problems.push_back(name.str() + " is not on the page");
                continue;
            }
            bool bWithin = false;
            for (const CPaint* p = pItem->m_pSubShape; p != nullptr && !bWithin; p = p->GetParent())
                bWithin = p == pShape;
            if (!bWithin)
                problems.push_back(name.str() + " has a sub-object outside it");
            const double w = pShape->GetTransformCells()->Width.GetValue();
            const double h = pShape->GetTransformCells()->Height.GetValue();
            const CHandleSet& handles = pShape->GetHandles();
            for (size_t n = 0; n < handles.size(); ++n) {
                const CDPoint at = handles[n].m_Pos;
                const CDPoint frame = CPaint::FramePoint(static_cast<int>(n), w, h);
                if (std::abs(at.x - frame.x) > 1e-6 || std::abs(at.y - frame.y) > 1e-6) {
                    std::ostringstream out;
                    out << name.str() << " has handle " << n << " at (" << at.x << ", " << at.y
                        << "), its frame point is (" << frame.x << ", " << frame.y << ")";
                    problems.push_back(out.str());
                    break;
                }
            }
        }
        return problems;
    }

    // The selected objects, in the order of the page.
    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> shapes;
        CGroup* pRoot = Root();
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            if (View()->IsSelected(pRoot->GetMember(i)))
                shapes.push_back(pRoot->GetMember(i));
        return shapes;
    }

    // A client point of the view on the page, clear of the map: above and
    // left of the map's bounds, nShift pixels further left.
    POINT EmptyPagePoint(int nShift) const
    {
        CGroup* pRoot = Root();
        CDPoint min, max;
        BOOL bFirst = TRUE;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            pRoot->GetMember(i)->GetBoundsRect(min, max, bFirst);
        const CDRect box(min.x, min.y, max.x, max.y);
        const CRect rc = View()->GetContext()->PageToDeviceRect(box);
        CRect normal = rc;
        normal.NormalizeRect();
        return {normal.left - 40 - nShift, normal.top - 40};
    }
    void ClickEmptyPage(int nShift)
    {
        m_driver.Click(View()->GetSafeHwnd(), EmptyPagePoint(nShift));
        m_driver.RunUntilIdle();
    }

    // The view's picture as presented.
    std::vector<COLORREF> ViewPicture()
    {
        HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(View()->GetSafeHwnd());
        if (hbm == nullptr)
            return {};
        std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hbm);
        ::DeleteObject(hbm);
        return pixels;
    }

    CVelmoraDoc* m_pDoc = nullptr;
};

struct UndoCase {
    const char* name;
    bool bMainsSelected;  // else nothing is selected before the command
    std::function<void(MapCommandUndoAppTest&)> command;
};

}  // namespace

TEST_F(MapCommandUndoAppTest, UndoAndRedoLeaveASelectionOnThePageThatAClickClears)
{
    const std::vector<UndoCase> cases = {
        {"Format Map, Rectangular", false, [](MapCommandUndoAppTest& t) { t.FormatMap("Rectangular"); }},
        {"Format Map, Arrow", false, [](MapCommandUndoAppTest& t) { t.FormatMap("Arrow"); }},
        {"Format Map, main branches selected", true,
         [](MapCommandUndoAppTest& t) { t.FormatMap("Rectangular"); }},
        {"branch form", true, [](MapCommandUndoAppTest& t) { t.Command(ID_FORM_MAIN_RECTANGULAR); }},
        {"Arrange Map", false, [](MapCommandUndoAppTest& t) { t.Command(ID_ARRANGE_MAP_RADIAL); }},
        {"Arrange Map, main branches selected", true,
         [](MapCommandUndoAppTest& t) { t.Command(ID_ARRANGE_MAP_RADIAL); }},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_pDoc != nullptr)
            m_pDoc->OnCloseDocument();
        m_driver.RunUntilIdle();
        ImportTrip();
        ASSERT_NE(Root(), nullptr);
        ASSERT_NE(Root()->FindCentralTheme(), nullptr);
        View()->DeselectAll();
        if (c.bMainsSelected)
            SelectMainBranches();
        const std::vector<CPaint*> before = Selected();
        c.command(*this);
        const std::vector<CPaint*> after = Selected();
        for (UINT nStep : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
            SCOPED_TRACE(nStep == ID_EDIT_UNDO ? "Undo" : "Redo");
            AfxGetMainWnd()->SendMessage(WM_COMMAND, nStep, 0);
            m_driver.RunUntilIdle();
            // What the command found, and what it left.
            EXPECT_EQ(Selected(), nStep == ID_EDIT_UNDO ? before : after);
            for (const std::string& problem : SelectionProblems())
                ADD_FAILURE() << problem;
            // Apart from the last click, which the clock standing still
            // would make a double-click.
            ClickEmptyPage(nStep == ID_EDIT_UNDO ? 0 : 40);
            EXPECT_EQ(View()->GetSelectionCount(), 0);
            // The next step starts from the selection this one left.
            for (CPaint* pShape : nStep == ID_EDIT_UNDO ? before : after)
                View()->SelectShape(pShape, TRUE);
        }
    }
}

TEST_F(MapCommandUndoAppTest, TheMapStaysDrawnBehindTheOpenFormatMapDialog)
{
    ImportTrip();
    ASSERT_NE(Root(), nullptr);
    View()->DeselectAll();
    View()->Invalidate();
    m_driver.RunUntilIdle();
    const std::vector<COLORREF> before = ViewPicture();
    ASSERT_FALSE(before.empty());
    std::vector<COLORREF> during;
    FormatMap("Rectangular", [&] {
        // The view painted again, as when a window that covered it goes.
        View()->Invalidate();
        m_driver.RunUntilIdle();
        during = ViewPicture();
    });
    ASSERT_EQ(during.size(), before.size());
    size_t nChanged = 0;
    for (size_t i = 0; i < before.size(); ++i)
        nChanged += before[i] != during[i] ? 1 : 0;
    EXPECT_EQ(nChanged, 0u) << "of " << before.size() << " pixels of the view";
}
