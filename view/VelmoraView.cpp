// CVelmoraView's construction, window life, small handlers and accessors.
#include "view/VelmoraView.h"

#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "view/MapViewServices.h"

IMPLEMENT_DYNCREATE(CVelmoraView, CView)

CVelmoraView::CVelmoraView()
    : m_pContext(std::make_unique<CViewContext>())
{
}

CVelmoraView::~CVelmoraView() = default;

BOOL CVelmoraView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    m_pScrollFrame = pParentWnd;
    return CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CVelmoraView::PreTranslateMessage(MSG* pMsg)
{
    return CView::PreTranslateMessage(pMsg);
}

void CVelmoraView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

CVelmoraDoc* CVelmoraView::GetDocument() const
{
    return dynamic_cast<CVelmoraDoc*>(m_pDocument);
}

CPoint* CVelmoraView::GetClientCenter(CPoint* pPoint) const
{
    CRect rc;
    GetClientRect(&rc);
    *pPoint = CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return pPoint;
}

CWnd* CVelmoraView::GetActiveTextEditor() const
{
    CMapViewServices* pServices = GetMapViewServices();
    return pServices != nullptr ? pServices->GetActiveTextEditor() : nullptr;
}

void CVelmoraView::SetActiveTextEditor(CWnd* pEditor)
{
    if (CMapViewServices* pServices = GetMapViewServices())
        pServices->SetActiveTextEditor(pEditor);
}

BOOL CVelmoraView::IsAltDown()
{
    return FALSE;
}

int CVelmoraView::GetSelectionKind(BOOL)
{
    return 0;
}

int CVelmoraView::MakeSelectionObject()
{
    return 0;
}

void CVelmoraView::RefreshAll()
{
}

int CVelmoraView::CountSelectedNonGuides() const
{
    return 0;
}

BOOL CVelmoraView::BeginTextEdit(CPaint*, const int*, BOOL, BOOL)
{
    return FALSE;
}

BOOL CVelmoraView::EndTextEdit(BOOL, BOOL)
{
    return FALSE;
}

void CVelmoraView::CommitTextEdit(int, int)
{
}

void CVelmoraView::ShowTextNote(int)
{
}

void CVelmoraView::DeleteTemporaryShapes()
{
}

void CVelmoraView::OnContextMenu(CWnd*, CPoint)
{
}

int CVelmoraView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CView::OnCreate(lpCreateStruct);
}

void CVelmoraView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
}

BOOL CVelmoraView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVelmoraView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
}

void CVelmoraView::OnDestroy()
{
    CView::OnDestroy();
}

void CVelmoraView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CView::OnChar(nChar, nRepCnt, nFlags);
}

void CVelmoraView::OnBarReturn(NMHDR*, LRESULT*)
{
}

void CVelmoraView::OnEditorReturn(NMHDR*, LRESULT*)
{
}
