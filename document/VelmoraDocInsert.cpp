// CVelmoraDoc: placing a picture file on a fresh map and the test for
// embedded objects.
#include "document/VelmoraDoc.h"

#include <vector>

#include "document/ExportHooks.h"
#include "document/MapViewBase.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/View.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

BOOL CVelmoraDoc::InsertPictureFile(const CString& strPath, int nKind)
{
    CMapViewBase* pView = GetActiveMapView();
    if (pView == nullptr)
        return FALSE;
    const CExportHooks& hooks = GetExportHooks();
    // Without the insertion the page keeps what it has.
    if (!hooks.insertPicture) {
        CString strText;
        strText.Format(IDS_INSERT_PICTURE_NOT_AVAILABLE, static_cast<LPCTSTR>(strPath));
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // The page is cleared without undo: the picture is the new map.
    pView->DeselectAll();
    if (auto* pRoot = dynamic_cast<CGroup*>(pView->GetRootShape())) {
        std::vector<CPaint*> members;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            members.push_back(pRoot->GetMember(i));
        pRoot->RemoveMembers(members, nullptr, nullptr);
    }
    pView->InvalidateView();

    const CDPoint ptMiddle(m_Drawing.GetPageWidth() / 2, m_Drawing.GetPageHeight() / 2);
    if (!hooks.insertPicture(*pView, strPath, nKind, ptMiddle))
        return FALSE;
    // The whole map in view.
    if (CView* pWindow = pView->GetViewWindow(); pWindow != nullptr && pWindow->GetSafeHwnd() != nullptr)
        pWindow->SendMessage(WM_COMMAND, ID_ZOOM_WHOLE_MAP, 0);
    return TRUE;
}

BOOL CVelmoraDoc::ContainsOleObject(CGroup* pGroup)
{
    if (pGroup == nullptr)
        return FALSE;
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint* pChild = pGroup->GetMember(i);
        if (pChild == nullptr)
            continue;
        if (pChild->GetType() == SHAPE_OLE)
            return TRUE;
        if (pChild->GetType() == SHAPE_GROUP && ContainsOleObject(static_cast<CGroup*>(pChild)))
            return TRUE;
    }
    return FALSE;
}
