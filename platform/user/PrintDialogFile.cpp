// The save dialog that asks for the file a print to file writes. Its texts
// are the class library's: the file name offered, the filter (pairs split
// by '|'), the default extension and the caption.
#include <algorithm>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/user/FileDialog.h"
#include "platform/user/PrintDialog.h"
#include "platform/user/ResourceText.h"
#include "resources/PlatformIds.h"

namespace {

constexpr size_t kMaxFile = 4096;  // a path of the file system, not MAX_PATH

}  // namespace

BOOL platform::GetPrintToFileName(HWND hwndOwner, std::string* pstrFile)
{
    if (pstrFile == nullptr)
        return FALSE;
    const CString strName = platform::wm::LoadText(AFX_IDS_PRINTFILE_TITLE);
    const CString strFilter = platform::wm::LoadText(AFX_IDS_PRINTFILE_FILTER);
    const CString strDefExt = platform::wm::LoadText(AFX_IDS_PRINTFILE_DEFEXT);
    const CString strCaption = platform::wm::LoadText(AFX_IDS_PRINTFILE_CAPTION);

    // "Name|*.pdf|..." becomes the pairs the dialog takes, ending in an empty one.
    std::vector<char> filter(static_cast<const char*>(strFilter),
                             static_cast<const char*>(strFilter) + strFilter.GetLength());
    std::replace(filter.begin(), filter.end(), '|', '\0');
    while (!filter.empty() && filter.back() == '\0')
        filter.pop_back();
    filter.insert(filter.end(), {'\0', '\0'});

    std::vector<char> file(kMaxFile, '\0');
    const std::string strInitial = pstrFile->empty() ? std::string(static_cast<const char*>(strName))
                                                     : *pstrFile;
    std::copy_n(strInitial.begin(), std::min(strInitial.size(), kMaxFile - 1), file.begin());

    OPENFILENAME ofn;
    ofn.hwndOwner = hwndOwner;
    ofn.lpstrFilter = filter.size() > 2 ? filter.data() : nullptr;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = strCaption.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strCaption);
    ofn.lpstrDefExt = strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDefExt);
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetSaveFileName(&ofn))
        return FALSE;
    *pstrFile = file.data();
    return TRUE;
}
