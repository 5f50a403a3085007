// Objects edited in place in a container of the test's own: a top-level
// frame with two bars (one that hides while an object is active) and a view,
// container items placed at rectangles of the view, and a small server
// document whose frame logs what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleIPFrameWnd.h"

namespace iptest {

std::vector<std::string>& Log();
std::string LogText();

// "left,top,right,bottom", for readable failures.
inline std::string Text(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom);
}

class CStripBar : public CControlBar {
public:
    BOOL Make(CWnd* pParent, DWORD dwBarStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class CPaneView : public CView {
public:
    void OnDraw(CDC*) override {}
};

class CPlacedItem : public COleClientItem {
public:
    explicit CPlacedItem(COleItemDocument* pDoc, const CRect& rect)
        : COleClientItem(pDoc)
        , m_rect(rect)
    {
    }
    void OnGetItemPosition(CRect& rPosition) override { rPosition = m_rect; }
    BOOL OnChangeItemPosition(const CRect& rectPos) override;
    void OnActivate() override { Log().push_back("activate"); }
    void OnDeactivate() override { Log().push_back("deactivate"); }
    CRect m_rect;
};

class CSmallServerDoc : public COleServerDoc {
public:
    void Serve(COleClientItem* pItem)
    {
        m_pContainerItem = pItem;
        pItem->SetServerDoc(this);
    }
    // As the class library's servers do when not inside-out: the object
    // goes back to its picture.
    void OnDeactivateUI(BOOL bUndoable) override;
};

// A server frame with a bar in the container's frame, accelerators (F4 →
// 901) and a focusable child.
class CSmallIPFrame : public COleIPFrameWnd {
public:
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    void UseAccelerators();
    CStripBar* m_pToolBar = nullptr;  // deletes itself with its window
    afx_msg void OnCommand901() { Log().push_back("server 901"); }
    DECLARE_MESSAGE_MAP()
};

class CContainerFrame : public CFrameWnd {
public:
    afx_msg void OnCommand902() { Log().push_back("container 902"); }
    afx_msg void OnCommand903() { Log().push_back("container 903"); }
    DECLARE_MESSAGE_MAP()
};

class InPlaceTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Messages dispatched as the program's loop does, the pre-translation
    // walk first.
    void Pump();
    // The rectangle of a window in the view's client coordinates.
    CRect InView(HWND hWnd) const;

    platform::CTestDriver m_driver;
    CContainerFrame* m_pFrame = nullptr;  // deletes itself with its window
    HWND m_hFrame = nullptr;
    CStripBar* m_pHiding = nullptr;  // CBRS_HIDE_INPLACE
    CStripBar* m_pStaying = nullptr;
    CPaneView* m_pView = nullptr;
    COleDocument m_container;
};

}  // namespace iptest
