// The display name of a page.
#include "engine/render/PageBase.h"

#include "resources/EngineIds.h"

CString GetPageDisplayName(const CPageBase& page)
{
    CString strName = page.GetName();
    if (!strName.IsEmpty())
        return strName;
    CString strPage;
    if (!strPage.LoadString(IDS_PAGE_DEFAULT_NAME))
        strPage = "Page";
    // The stored number counts from 0, the name from 1; a 64-bit sum, so a
    // damaged number cannot overflow.
    const long long nShown = static_cast<long long>(page.GetPageNumber()) + 1;
    strName.Format("%s-%lld", static_cast<LPCTSTR>(strPage), nShown);
    return strName;
}
