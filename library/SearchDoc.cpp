// The search list's record: the identity of its file, the private document
// it may hold, and the quiet read of a map file (no message, no window, in
// no list of the application): a file that is no readable map gives its
// reason instead, which the search names at its end.
#include "library/SearchDoc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/cells/FileSearch.h"
#include "library/SearchDocRead.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "resources/DocumentIds.h"

namespace {

constexpr int kBufferSize = 4096;
// A flat file shorter than this, 99 bytes for instance, is refused as no map before the archive
// reads a byte.
constexpr DWORD kMinNativeLength = 100;

// stat follows symbolic links, so a link and its target fill st with the same device and inode. A
// path that converts to an empty text counts as a file that does not exist.
bool StatPath(const CString& strPath, struct stat& st)
{
    const std::string fsPath = platform::PathToFileSystem(strPath);
    return !fsPath.empty() && ::stat(fsPath.c_str(), &st) == 0;
}

CString Described(UINT nID, const CString& strPath)
{
    CString strText;
    strText.Format(nID, static_cast<LPCTSTR>(strPath));
    return strText;
}

CString LoadErrorText(CVelmoraDoc::LoadError why, const CString& strPath)
{
    switch (why) {
    case CVelmoraDoc::loadNewerVersion:
        return Described(IDS_FILE_NEWER_VERSION, strPath);
    case CVelmoraDoc::loadNotMap:
        return Described(IDS_FILE_NOT_A_MAP, strPath);
    case CVelmoraDoc::loadNoMemory: {
        CString strText;
        strText.LoadString(IDS_NOT_ENOUGH_MEMORY);
        // This text is loaded without formatting, so the path goes in front of it on a line of its
        // own.
        return strPath + "\n" + strText;
    }
    default:
        return Described(IDS_FILE_DAMAGED, strPath);
    }
}

// A compound file, or a flat file in the class library's form.
SearchReadResult ReadStorage(CVelmoraDoc& doc, const CString& strPath, CString& strReason)
{
    if (!doc.OpenCompoundFile(strPath)) {
        strReason = LoadErrorText(doc.GetLoadError(), strPath);
        return SearchReadResult::Refused;
    }
    // A file can open and still give no drawing or no page. It is refused as damaged here, so a
    // successful read from storage has at least one page to search.
    if (doc.GetDrawing() == nullptr || doc.GetDrawing()->GetPageCount() == 0) {
        strReason = LoadErrorText(CVelmoraDoc::loadDamaged, strPath);
        return SearchReadResult::Refused;
    }
    // As an open does: the document reads on in memory, so that a window
    // given to it later saves the native form.
    doc.DetachObjectData();
    if (!doc.CreateTempStorage()) {
        strReason = LoadErrorText(CVelmoraDoc::loadNoMemory, strPath);
        return SearchReadResult::Refused;
    }
    doc.AttachObjectData();
    return SearchReadResult::Read;
}

SearchReadResult ReadNative(CVelmoraDoc& doc, const CString& strPath, CFile& file, CString& strReason)
{
    if (file.GetLength() < kMinNativeLength) {
        strReason = LoadErrorText(CVelmoraDoc::loadNotMap, strPath);
        return SearchReadResult::Refused;
    }
    int nRead = 0;
    CVelmoraDoc::LoadError why = CVelmoraDoc::loadOk;
    try {
        CArchiveEx ar(&file, CArchiveEx::load, kBufferSize);
        // The archive gets its document before the first read, so it is in place for both the
        // content and the chunks.
        ar.m_pDocument = &doc;
        nRead = doc.SerializeContent(ar);
        if (nRead != 0)
            doc.SerializeChunks(ar);
        ar.Close();
    } catch (CMemoryException&) {
        why = CVelmoraDoc::loadNoMemory;
    } catch (const std::bad_alloc&) {
        why = CVelmoraDoc::loadNoMemory;
    } catch (CException&) {
        why = CVelmoraDoc::loadDamaged;
    }
    // Two kinds of failure meet here. An exception has already set why; a 0 from SerializeContent
    // leaves it at loadOk, and then the document's own reason is taken, or damaged if it has none.
    // The reason is settled before the contents are deleted, and DiscardLoadedContent is handed
    // the final value.
    if (nRead == 0 || why != CVelmoraDoc::loadOk) {
        if (why == CVelmoraDoc::loadOk)
            why = doc.GetLoadError() != CVelmoraDoc::loadOk ? doc.GetLoadError() : CVelmoraDoc::loadDamaged;
        doc.DeleteContents();
        doc.DiscardLoadedContent(why);
        strReason = LoadErrorText(why, strPath);
        return SearchReadResult::Refused;
    }
    return SearchReadResult::Read;
}

}  // namespace

SearchReadResult ReadSearchMap(CVelmoraDoc& doc, const CString& strPath, CString& strReason)
{
    strReason.Empty();
    CFile file;
    CFileException fe;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        strReason = strPath + "\n" + fe.GetErrorMessage();
        return SearchReadResult::Refused;
    }
    // An empty map is a new map waiting for its first save: nothing to search.
    if (file.GetLength() == 0)
        return SearchReadResult::Empty;
    const bool bStorage = doc.IsStorageDocument(strPath) != FALSE;
    SearchReadResult result = SearchReadResult::Refused;
    if (bStorage) {
        // ReadStorage opens the file again by its path, so this handle is closed first. ReadNative
        // reads through the handle, which therefore stays open until it returns.
        file.Close();
        result = ReadStorage(doc, strPath, strReason);
    } else {
        result = ReadNative(doc, strPath, file, strReason);
        file.Close();
    }
    if (result == SearchReadResult::Read) {
        // Whatever the read did to the flag, a map just read counts as unmodified.
        doc.SetModifiedFlag(FALSE);
        doc.ResetPages();
    }
    return result;
}

CSearchDoc::~CSearchDoc()
{
    if (!m_bShown)
        delete m_pDoc;
}

void CSearchDoc::ReleasePrivate()
{
    // A shown document belongs to the application and is left alone. For a private one the pointer
    // becomes null, which is the state in which LoadSearchDocument reads the file again.
    if (m_bShown || m_pDoc == nullptr)
        return;
    delete m_pDoc;
    m_pDoc = nullptr;
}

void CSearchDoc::TakeIdentity()
{
    struct stat st {};
    // When stat fails, both numbers go back to 0 and no values of an earlier file remain;
    // IsSameFile then goes by the path.
    m_bHasIdentity = StatPath(m_strPath, st) ? 1 : 0;
    m_device = m_bHasIdentity ? st.st_dev : 0;
    m_inode = m_bHasIdentity ? st.st_ino : 0;
}

bool CSearchDoc::IsSameFile(const CSearchDoc& other) const
{
    // With two identities the paths are not compared, so two hard links to one file are the same
    // map. If either record has none, the paths must match exactly. Two empty paths do not match,
    // which keeps unsaved maps apart.
    if (m_bHasIdentity && other.m_bHasIdentity)
        return m_device == other.m_device && m_inode == other.m_inode;
    return !m_strPath.IsEmpty() && m_strPath == other.m_strPath;
}

bool CSearchDoc::IsSameFile(const CString& strPath) const
{
    // The path is looked up in the file system at each call. The probe holds no document, so its
    // destructor has nothing to delete.
    CSearchDoc probe;
    probe.m_strPath = strPath;
    probe.TakeIdentity();
    return IsSameFile(probe);
}

// With /home/maps as the current directory, "..\a\.\b.tvd" becomes /home/maps/../a/./b.tvd, then
// the parts home, a and b.tvd, and /home/a/b.tvd goes to ResolveStoredPath. A drive prefix is kept
// outside the parts: "C:\x\..\y" becomes C:/y.
CString MakeFullPath(const CString& strPath)
{
    if (strPath.IsEmpty())
        return CString();
    CString strPosix(strPath);
    strPosix.Replace('\\', '/');
    std::string text(static_cast<LPCTSTR>(strPosix));
    const bool bDrive = text.size() >= 2 && text[1] == ':';
    if (!bDrive && text[0] != '/') {
        // Relative to the process's current directory, as a program path.
        std::vector<char> buffer(4096);
        // ERANGE means the buffer is too small, so it doubles from 4096 bytes. The last size tried
        // is 2 MiB; another error, or a failure at that size, gives an empty text.
        while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
            if (errno != ERANGE || buffer.size() > (1u << 20))
                return CString();
            buffer.resize(buffer.size() * 2);
        }
        CString strCwd;
        if (!platform::PathFromFileSystem(buffer.data(), strCwd))
            return CString();
        text = std::string(static_cast<LPCTSTR>(strCwd)) + "/" + text;
    }
    // "." and ".." parts resolved on the text, as an absolute path is formed.
    const size_t nRoot = bDrive ? 2 : 0;
    std::vector<std::string> parts;
    size_t pos = nRoot;
    // The test includes text.size() because a trailing slash leaves pos there; substr then gives
    // an empty part, which is skipped. After the last part pos is one past the size and the loop
    // ends.
    while (pos <= text.size()) {
        size_t next = text.find('/', pos);
        if (next == std::string::npos)
            next = text.size();
        const std::string part = text.substr(pos, next - pos);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped, so /../a gives /a.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::string full = text.substr(0, nRoot);
    for (const std::string& part : parts)
        full += "/" + part;
    // When no part is left, the root alone still needs its slash: "/" or "C:/".
    if (full.size() == nRoot)
        full += "/";
    return ResolveStoredPath(CString(full.c_str()));
}
