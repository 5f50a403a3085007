// Importing an outline file (see OutlineImportFile.h).
#include "maps/OutlineImportFile.h"

#include <string>
#include <vector>

#include "maps/OutlineImport.h"
#include "maps/OutlineItems.h"
#include "platform/base/Exceptions.h"
#include "resources/MapsIds.h"

namespace {

// Imports an outline file through the host, making one document per map. The file is read and
// checked first, so a refused or empty one is reported before any document exists. Its text is
// then cut at the marker lines, and each map goes through NewMap, SetMapTitle and BuildMap in that
// order.
CString Format(UINT nID, const char* pszFallback, const CString& strPath)
{
    CString strFormat;
    if (!strFormat.LoadString(nID))
        strFormat = pszFallback;
    CString s;
    s.Format(strFormat, static_cast<LPCTSTR>(strPath));
    return s;
}

// The file's name without folder, cut before its last '.'.
CString BaseName(const CString& strPath)
{
    // Without a slash ReverseFind gives -1, so the whole path is taken. "a/plan.v2.txt" becomes
    // "plan.v2".
    CString name = strPath.Mid(strPath.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

}  // namespace

void ImportOutlineFile(COutlineImportHost& host, const CString& strPath)
{
    std::string bytes;
    switch (ReadOutlineFile(strPath, bytes)) {
    case OutlineReadResult::kOk:
        break;
    case OutlineReadResult::kCannotOpen:
    case OutlineReadResult::kShortRead: {
        CString s;
        if (!s.LoadString(IDS_CHOOSER_CANNOT_OPEN))
            s = "Cannot open the file";
        host.Report(s + " " + strPath + ".");
        return;
    }
    case OutlineReadResult::kTooLarge:
        host.Report(Format(IDS_OUTLINE_TOO_LARGE, "The file %s is too large to import.", strPath));
        return;
    case OutlineReadResult::kNotText:
        host.Report(Format(IDS_OUTLINE_NOT_TEXT, "The file %s is not a text outline.", strPath));
        return;
    }
    if (bytes.empty()) {
        host.Report(
            Format(IDS_OUTLINE_EMPTY_FILE, "The file %s is empty: there is no map to import.", strPath));
        return;
    }
    std::vector<std::string> maps = SplitTextAtMarker(bytes, kOutlineNewMap);
    // The maps hold their own copies, so the raw bytes are released before the building starts.
    bytes.clear();
    bytes.shrink_to_fit();
    const CString strBase = BaseName(strPath);
    bool bMade = false;
    bool bFirstFrame = false;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // A map without a document is skipped but keeps its number: if the second of three fails,
        // the titles end in 1 and 3.
        if (!host.NewMap())
            continue;
        bMade = true;
        if (maps.size() > 1) {
            if (i == 0) {
                host.RememberFirstFrame();
                bFirstFrame = true;
            }
            CString strTitle;
            strTitle.Format("%s%d", static_cast<LPCTSTR>(strBase), static_cast<int>(i) + 1);
            host.SetMapTitle(strTitle);
        } else {
            host.SetMapTitle(strBase);
        }
        try {
            host.BuildMap(maps[i]);
        } catch (CCancelException&) {
            // Cancelling closes only the map being built and ends the import; maps finished
            // earlier stay open.
            host.CloseMap();
            return;
        }
        // Swapping with an empty string frees the text of a finished map.
        std::string().swap(maps[i]);
    }
    if (bFirstFrame)
        host.BringFirstFrameToTop();
    if (bMade)
        host.GiveFtpOrigin();
}
