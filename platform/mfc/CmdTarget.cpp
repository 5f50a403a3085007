// CCmdTarget: the root message map, the walk over a class's tables for a
// command, and the call of a command handler by its signature.
#include "platform/mfc/CmdTarget.h"

#include "platform/base/Verify.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"

// Finds and calls the handler of a command or notification. OnCmdMsg splits the code into message
// and notification code, then walks the tables from the object's own class towards the root,
// asking FindMessageEntry for a match in each. The first match goes to DispatchCmdMsg, which casts
// the stored pointer back to the type its signature names and turns the outcome into handled or
// not.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, AFX_PMSG pfn, void* pExtra, UINT nSig)
{
    // Only a cast here: pExtra may really be a CCmdUI, so nothing is read through pNotify until
    // the signature proves to be a notification's.
    auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (nSig) {
    case AfxSigCmdUI: {
        // Only an update carries the CCmdUI; a control's notification of
        // code 0xFFFF meeting the entry has none.
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
            return FALSE;
        // Cleared before the call, or a request left by an earlier target would make this one
        // count as not handling the update.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*std::bit_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return pCmdUI->m_bContinueRouting ? FALSE : TRUE;
    }
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*std::bit_cast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*std::bit_cast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*std::bit_cast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigNotify_v:
    case AfxSigNotify_b:
    case AfxSigNotify_RANGE:
    case AfxSigNotify_EX:
        // A notification entry met by a plain command has nothing to read.
        if (pNotify == nullptr || pNotify->pNMHDR == nullptr || pNotify->pResult == nullptr)
            return FALSE;
        switch (nSig) {
        case AfxSigNotify_v:
            (pTarget->*std::bit_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                   pNotify->pResult);
            return TRUE;
        case AfxSigNotify_b:
            return (pTarget->*std::bit_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                          pNotify->pResult);
        case AfxSigNotify_RANGE:
            (pTarget->*std::bit_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                         pNotify->pResult);
            return TRUE;
        default:
            return (pTarget->*std::bit_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
                nID, pNotify->pNMHDR, pNotify->pResult);
        }
    default:
        // A window message entry under a command's code: a table built by
        // hand with a wrong signature.
        VERIFY(!"command entry with a window message signature");
        return FALSE;
    }
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root handles nothing: its table is the end mark alone, and its null base link stops
    // OnCmdMsg's walk.
    static const AFX_MSGMAP_ENTRY s_entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, s_entries};
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                     UINT nID)
{
    // No length is passed, so a table without the end mark would be read past its end. Order
    // matters: a range 100 to 199 entered before a single id 150 hides it.
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID
            && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const UINT nWhole = static_cast<UINT>(nCode);
    // For example 0x004EFFFE splits into WM_NOTIFY (0x004E) and code 0xFFFE, the 16-bit form in
    // which AFX_ENTRY stores NM_CLICK (-2).
    UINT nMsg = HIWORD(nWhole);
    const UINT nNotify = LOWORD(nWhole);
    if (nWhole == CN_UPDATE_COMMAND_UI)
        nMsg = 0;  // update entries are WM_COMMAND entries of code 0xFFFF
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(pMap->lpEntries, nMsg, nNotify, nID);
        if (pEntry == nullptr)
            continue;
        // A query stops here without running the handler; CCmdUI::DoUpdate uses it to learn
        // whether a command has one.
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = pEntry->pfn;
            return TRUE;
        }
        // The handler's answer is final for this object: after FALSE no base class table is
        // searched.
        return DispatchCmdMsg(this, nID, pEntry->pfn, pExtra, pEntry->nSig);
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    // Without an application object the request is dropped.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}
