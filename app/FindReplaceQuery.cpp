// The one connected find-and-replace query of the process.
#include "app/FindReplaceQuery.h"

#include "platform/mfc/Wnd.h"

namespace {

CFindReplaceQuery* g_pQuery = nullptr;  // not owned

}  // namespace

void SetFindReplaceQuery(CFindReplaceQuery* pQuery)
{
    g_pQuery = pQuery;
}

CFindReplaceQuery* GetFindReplaceQuery()
{
    return g_pQuery;
}

bool IsFindReplaceDialogVisible()
{
    const CWnd* pDialog = g_pQuery != nullptr ? g_pQuery->GetFindReplaceDialog() : nullptr;
    return pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr
        && ::IsWindowVisible(pDialog->GetSafeHwnd());
}
