// Another program's object edited by the desktop on a watched private copy.
#include "platform/ole/ForeignItemEdit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/ole/ItemData.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/os/Opener.h"
#include "platform/os/XdgFolder.h"
#include "platform/user/Messages.h"

namespace {

// Lets the desktop's own application edit an item's data through a private file and brings saved
// changes back into the item. Open writes the file, remembers its bytes and starts a timer;
// OnWatchTimer finds the edit by its timer id and calls Poll, which compares the file with the
// remembered bytes and updates the item. Stop ends the timer and deletes the file. The constructor
// and destructor keep a shared list of live edits, since the timer callback carries no pointer to
// one.
std::vector<CForeignItemEdit*>& Edits()
{
    static std::vector<CForeignItemEdit*> edits;
    return edits;
}

bool ReadWhole(const std::string& path, std::vector<BYTE>& bytes)
{
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (pFile == nullptr)
        return false;
    bytes.clear();
    BYTE buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // fread answers 0 both at the end and on an error; ferror tells them apart, so a partly read
    // file is not taken for new content.
    const bool bOk = std::ferror(pFile) == 0;
    std::fclose(pFile);
    return bOk;
}

// A picture of the copy's bytes where the platform can draw its type: an
// enhanced metafile as it is, a BMP or PNG file through its pixels; null
// for any other type or damaged bytes.
HENHMETAFILE PictureOfCopy(const CString& strExtension, const std::vector<BYTE>& bytes)
{
    if (bytes.empty())
        return nullptr;
    if (strExtension.CompareNoCase("emf") == 0)
        return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string dib;
    if (strExtension.CompareNoCase("bmp") == 0)
        dib = platform::BmpToDib(file);
    else if (strExtension.CompareNoCase("png") == 0)
        dib = platform::PngToDib(file);
    if (dib.empty())
        return nullptr;
    HBITMAP hbm = platform::CreateBitmapFromPackedDib(dib.data(), dib.size());
    HENHMETAFILE hPicture = platform::PictureFromBitmap(hbm);
    if (hbm != nullptr)
        DeleteObject(hbm);
    return hPicture;
}

}  // namespace

CForeignItemEdit::CForeignItemEdit(COleClientItem& item)
    : m_item(item)
{
    Edits().push_back(this);
}

CForeignItemEdit::~CForeignItemEdit()
{
    // Ends the timer and removes the file before the edit leaves the list and its members go.
    Stop();
    std::erase(Edits(), this);
}

BOOL CForeignItemEdit::Open()
{
    if (!m_strCopyPath.IsEmpty()) {
        // The copy is open already: hand it to the desktop again.
        const int nResult = platform::OpenWithDesktop(m_strCopyPath, CString());
        // Results above 32 count as success, the convention of ShellExecute.
        m_item.m_scLast = nResult > 32 ? S_OK : E_FAIL;
        return nResult > 32;
    }
    const std::string folder = platform::ole::PrivateCacheFolder("editing");
    const std::string suffix = platform::ole::SafeFileSuffix(m_item.GetExtension());
    std::string path = folder + "/object-XXXXXX" + suffix;
    // mkstemps replaces the six X's and must know how many characters follow them: with a suffix
    // of 4, it looks for them just before the last 4. An empty folder name counts as a failure to
    // create the file.
    const int fd = folder.empty() ? -1 : mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        m_item.m_scLast = E_FAIL;
        return FALSE;
    }
    const std::vector<BYTE>& data = m_item.GetNativeData();
    size_t nDone = 0;
    // write may take fewer bytes than asked, so it is repeated from nDone. An interrupted call is
    // tried again; other failures leave nDone short, which the test after close catches.
    while (nDone < data.size()) {
        const ssize_t n = write(fd, data.data() + nDone, data.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        nDone += static_cast<size_t>(n);
    }
    // close can be the first call to report a failed write, so its result counts as well.
    const bool bClosed = close(fd) == 0;
    if (nDone != data.size() || !bClosed) {
        unlink(path.c_str());
        m_item.m_scLast = E_FAIL;
        return FALSE;
    }
    m_strCopyPath = path.c_str();
    // The bytes Poll compares with: until the application saves something different, the file
    // reads as unchanged.
    m_copyBytes = data;
    const int nResult = platform::OpenWithDesktop(m_strCopyPath, CString());
    if (nResult <= 32) {
        // No timer runs yet, so this removes the file and clears the path, and the next Open
        // starts afresh.
        Stop();
        m_item.m_scLast = E_FAIL;
        return FALSE;
    }
    m_item.m_scLast = S_OK;
    // Without a window the system chooses the timer id, and OnWatchTimer later finds this edit by
    // it.
    m_nTimer = SetTimer(nullptr, 0, kPollInterval, &CForeignItemEdit::OnWatchTimer);
    return TRUE;
}

BOOL CForeignItemEdit::Poll()
{
    if (m_strCopyPath.IsEmpty())
        return FALSE;
    std::vector<BYTE> bytes;
    // A file that cannot be read at this moment, perhaps because it is being replaced, counts as
    // unchanged and is tried again at the next tick.
    if (!ReadWhole(std::string(static_cast<LPCTSTR>(m_strCopyPath)), bytes) || bytes == m_copyBytes)
        return FALSE;
    // The item's record before the change, for the container's undo.
    std::vector<BYTE> previous;
    try {
        // Must come before m_data is replaced. If the record cannot be made, the change still goes
        // through with an empty one.
        previous = m_item.GetRecord();
    } catch (CException&) {
        previous.clear();
    }
    // Copied here before the next line moves the bytes away.
    m_copyBytes = bytes;
    m_item.m_data = std::move(bytes);
    // A picture the platform can draw is taken from the new bytes; any other
    // is kept, marked as no longer showing the data.
    HENHMETAFILE hPicture = PictureOfCopy(m_item.GetExtension(), m_item.m_data);
    if (hPicture != nullptr) {
        if (m_item.m_hPicture != nullptr)
            DeleteEnhMetaFile(m_item.m_hPicture);
        m_item.m_hPicture = hPicture;
        m_item.m_bContentExtent = platform::EnhMetaFileExtent(hPicture, m_item.m_sizeContent);
        m_item.m_bPictureStale = FALSE;
    } else {
        m_item.m_bPictureStale = TRUE;
    }
    // Called last, when data and picture are both settled; Poll touches no member after it.
    m_item.OnDataChangedExternally(previous);
    return TRUE;
}

void CForeignItemEdit::OnWatchTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    for (CForeignItemEdit* pEdit : Edits()) {
        if (pEdit->m_nTimer == nIDEvent) {
            pEdit->Poll();
            // Leaves the loop at once, since Poll calls into the item and the list may have
            // changed by then.
            return;
        }
    }
}

void CForeignItemEdit::Stop()
{
    if (m_nTimer != 0)
        KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
    if (!m_strCopyPath.IsEmpty())
        unlink(static_cast<LPCTSTR>(m_strCopyPath));
    // With the path empty, Poll does nothing and a second Stop has nothing to remove.
    m_strCopyPath.Empty();
    m_copyBytes.clear();
}

CForeignItemEdit* CForeignItemEdit::Find(const COleClientItem* pItem)
{
    for (CForeignItemEdit* pEdit : Edits()) {
        if (&pEdit->m_item == pItem)
            return pEdit;
    }
    return nullptr;
}
