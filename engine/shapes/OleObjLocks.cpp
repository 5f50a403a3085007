// The embedded-object shape's locks and verbs.
#include "engine/render/EmbeddedItem.h"
#include "engine/shapes/OleObj.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageBox.h"
#include "resources/EngineIds.h"

void COleObj::SetLockRotate(BOOL)
{
    // The object is placed by translation only, so there is nothing to lock.
}

int COleObj::RunVerb(bool bOpen)
{
    if (m_pClientItem != nullptr)
        return m_pClientItem->DoVerb(bOpen ? CEmbeddedItem::kVerbOpen : CEmbeddedItem::kVerbPrimary);
    if (!m_UnreadableData.empty()) {
        CString strText;
        strText.LoadString(IDS_OBJECT_DATA_DAMAGED);
        CWnd* pMain = AfxGetMainWnd();
        MessageBox(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, strText, nullptr,
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return 0;
}
