// CDockBar: its rows of bars and placeholders.
#include "platform/mfc/DockBar.h"

#include "platform/mfc/CmdUI.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_WINDOWPOSCHANGING()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar() = default;

BOOL CDockBar::Create(CWnd*, DWORD, UINT)
{
    return FALSE;
}

void CDockBar::DockControlBar(CControlBar*, LPCRECT) {}
void CDockBar::ReDockControlBar(CControlBar*, LPCRECT) {}

BOOL CDockBar::RemoveControlBar(CControlBar*, int, int)
{
    return FALSE;
}

void CDockBar::RemovePlaceHolder(CControlBar*) {}

int CDockBar::FindBar(CControlBar*, int) const
{
    return -1;
}

CControlBar* CDockBar::GetDockedControlBar(int) const
{
    return nullptr;
}

int CDockBar::GetDockedCount() const
{
    return 0;
}

int CDockBar::GetDockedVisibleCount() const
{
    return 0;
}

void CDockBar::ShowAll(BOOL) {}
