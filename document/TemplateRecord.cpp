// The template trailer and the native-file test.
#include "document/TemplateRecord.h"

#include <vector>

#include "document/AppFileState.h"
#include "document/NativeFile.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

namespace {

// No template names more library files than this.
constexpr int32_t kMaxTemplateLibraries = 4096;

// Files shorter than this are never taken for a native document.
constexpr DWORD kMinNativeFileLength = 100;

}  // namespace

int SerializeTemplate(CArchiveEx& ar, CVelmoraDoc& doc, CAppFileState& state)
{
    if (ar.IsStoring()) {
        doc.SerializeContent(ar);
        ar.WriteInt(0);
        ar.WriteByte(0);
        ArchiveWriteString(ar, state.m_SavedFolder);
        ar.WriteInt(static_cast<int32_t>(state.m_LibraryPathList.size()));
        for (const CString& strPath : state.m_LibraryPathList)
            ArchiveWriteString(ar, strPath);
        return 1;
    }

    if (!doc.SerializeContent(ar))
        return 0;
    // The trailer is read whole before the application sees any of it.
    BYTE bAltForm = 0;
    CString strFolder;
    std::vector<CString> paths;
    try {
        ar.ReadInt();  // reserved
        bAltForm = ar.ReadByte();
        ArchiveReadString(ar, strFolder);
        const int32_t nCount = ar.ReadInt();
        // Each path takes at least its length int.
        if (nCount < 0 || nCount > kMaxTemplateLibraries
            || static_cast<DWORD>(nCount) > ar.GetRemaining() / 4)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileName());
        paths.resize(static_cast<size_t>(nCount));
        for (CString& strPath : paths)
            ArchiveReadString(ar, strPath);
    } catch (const CMemoryException&) {
        doc.DiscardLoadedContent(CVelmoraDoc::loadNoMemory);
        return 0;
    } catch (const std::bad_alloc&) {
        doc.DiscardLoadedContent(CVelmoraDoc::loadNoMemory);
        return 0;
    } catch (const CException&) {
        doc.DiscardLoadedContent(CVelmoraDoc::loadDamaged);
        return 0;
    }
    state.m_bAltFileForm = bAltForm;
    state.m_SavedFolder = strFolder;
    state.m_LibraryPathList.insert(state.m_LibraryPathList.end(), paths.begin(), paths.end());
    return 1;
}

int IsNativeDocumentFile(LPCTSTR pszPath)
{
    // A compound file needs no test of its own: its signature's first four
    // bytes read as a negative version.
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    int nResult = 0;
    try {
        if (file.GetLength() >= kMinNativeFileLength) {
            CArchiveEx ar(&file, CArchiveEx::load);
            if (ar.ReadInt() >= kNativeRecognisedVersion) {
                ar.ReadInt();  // colour format
                ar.ReadInt();  // second header word
                const uint32_t nMagic1 = ar.ReadUInt();
                const uint32_t nMagic2 = ar.ReadUInt();
                nResult = nMagic1 == kNativeMagic1 && nMagic2 == kNativeMagic2 ? 1 : 0;
            }
            ar.Close();
        }
    } catch (const CException&) {
        nResult = 0;
    }
    file.Abort();
    return nResult;
}
