// CVelmoraDoc: opening a document: a native file, a compound file (or a flat
// file in the class library's form) or the container's storage, and the
// storage helpers around them. Opening never writes to the file it reads.
#include "document/VelmoraDoc.h"

#include <cstdint>
#include <new>

#include "document/AppFileState.h"
#include "document/AppServices.h"
#include "document/NativeFile.h"
#include "document/Page.h"
#include "document/StringListRecord.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Group.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/OleException.h"
#include "platform/ole/OleInit.h"
#include "platform/ole/OleStreamFile.h"
#include "platform/ole/Storage.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/PlatformIds.h"

namespace {

constexpr int kBufferSize = 4096;
// A native map is never this short: smaller files are not read.
constexpr DWORD kMinNativeLength = 100;
// The temporary root storage of a document that is not embedded.
constexpr DWORD kTempStorageMode = STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE
    | STGM_READWRITE;

// One message naming the file (the resource text holds one %s).
void ReportFile(UINT nID, LPCTSTR pszPath)
{
    CString strText;
    strText.Format(nID, pszPath != nullptr ? pszPath : "");
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// Whether the application was started by the shell to print or for DDE.
bool StartedToPrintOrForDde()
{
    CWinApp* pApp = AfxGetApp();
    const CCommandLineInfo* pInfo = pApp != nullptr ? pApp->m_pCmdInfo : nullptr;
    if (pInfo == nullptr)
        return false;
    return pInfo->m_nShellCommand == CCommandLineInfo::FilePrint
        || pInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo
        || pInfo->m_nShellCommand == CCommandLineInfo::FileDDE;
}

// Whether the file begins as the class library's form does: five ints of
// which the last two, where a map file has its magic, are zero. The file is
// left at its start.
bool HasClassFormHeader(CFile& file)
{
    BYTE header[20] = {};
    const UINT nRead = file.Read(header, sizeof header);
    file.SeekToBegin();
    if (nRead != sizeof header)
        return false;
    for (int i = 12; i < 20; ++i)
        if (header[i] != 0)
            return false;
    return true;
}

}  // namespace

void CVelmoraDoc::ReportLoadError(LPCTSTR lpszPathName)
{
    switch (m_LoadError) {
    case loadOk:
        return;
    case loadNewerVersion:
        ReportFile(IDS_FILE_NEWER_VERSION, lpszPathName);
        return;
    case loadNotMap:
        ReportFile(IDS_FILE_NOT_A_MAP, lpszPathName);
        return;
    case loadNoMemory:
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return;
    case loadDamaged:
        break;
    }
    ReportFile(IDS_FILE_DAMAGED, lpszPathName);
}

BOOL CVelmoraDoc::FinishOpen(LPCTSTR lpszPathName)
{
    try {
        ResetPages();
        if (lpszPathName != nullptr)
            SetPathName(lpszPathName, TRUE);
        PrepareLoadedDocument(1);
    } catch (CCancelException&) {
        // The preparation took its progress dialog away.
        return FALSE;
    }
    if (GetUnreadableItemCount() > 0) {
        // The objects keep their bytes and are written back unchanged.
        const CString strName = lpszPathName != nullptr ? CString(lpszPathName) : GetTitle();
        CString strText;
        strText.Format(IDS_FILE_UNREADABLE_OBJECTS, static_cast<LPCTSTR>(strName), GetUnreadableItemCount());
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        ResetUnreadableItemCount();
    }
    return TRUE;
}

BOOL CVelmoraDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    ResetUnreadableItemCount();
    m_LoadError = loadOk;

    // Road 1: a container loads the embedding from its storage.
    if (lpszPathName == nullptr || *lpszPathName == '\0') {
        m_bEmbeddedDoc = 1;
        if (GetRootStorage() == nullptr)
            return FALSE;
        try {
            ReadContentsStream();
        } catch (CException&) {
            return FALSE;
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        if (m_Drawing.GetPageCount() == 0)
            return FALSE;
        return FinishOpen(nullptr);
    }

    // Road 2: a compound file, or a flat file in the class library's form.
    if (IsStorageDocument(lpszPathName)) {
        if (!OpenCompoundFile(lpszPathName)) {
            ReportLoadError(lpszPathName);
            return FALSE;
        }
        if (m_Drawing.GetPageCount() == 0) {
            m_LoadError = loadDamaged;
            ReportLoadError(lpszPathName);
            return FALSE;
        }
        // The document lets go of the file it read and goes on in memory;
        // saving writes the native form.
        DetachObjectData();
        if (!CreateTempStorage())
            return FALSE;
        AttachObjectData();
        if (!FinishOpen(lpszPathName))
            return FALSE;
        if (CAppServices* pApp = GetAppServices())
            pApp->AddOpenDocument(this);
        return TRUE;
    }

    // Road 3: the native file.
    if (HasCompoundFile() && m_bEmbeddedDoc == 0 && !CreateTempStorage())
        return FALSE;
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    const DWORD nLength = pFile->GetLength();
    if (nLength == 0) {
        // An empty file becomes a new map bound to the path; the file is
        // written when the user saves.
        ReleaseFile(pFile, FALSE);
        if (!OnNewDocument())
            return FALSE;
        CreateFirstPage();
        SetModifiedFlag(FALSE);
        if (!FinishOpen(lpszPathName))
            return FALSE;
        // Named after its file, as a first save would name it.
        m_Drawing.SetTitle(TitleFromFileName(lpszPathName));
        return TRUE;
    }
    if (nLength < kMinNativeLength) {
        ReleaseFile(pFile, TRUE);
        m_LoadError = loadNotMap;
        ReportLoadError(lpszPathName);
        return FALSE;
    }

    DeleteContents();
    SetModifiedFlag(TRUE);  // half-read contents count as changed until the end
    int nRead = 0;
    try {
        {
            CArchiveEx ar(pFile, CArchiveEx::load, kBufferSize);
            ar.m_pDocument = this;
            CWaitCursor wait;
            nRead = SerializeContent(ar);
            if (nRead != 0)
                SerializeChunks(ar);
            ar.Close();
        }
        CFile* pDone = pFile;
        pFile = nullptr;
        ReleaseFile(pDone, FALSE);
    } catch (CMemoryException&) {
        m_LoadError = loadNoMemory;
    } catch (const std::bad_alloc&) {
        m_LoadError = loadNoMemory;
    } catch (CFileException& e) {
        // A read error of the file itself: its own text names the file.
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        DiscardLoadedContent(loadDamaged);
        ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    } catch (CException&) {
        if (m_LoadError == loadOk)
            m_LoadError = loadDamaged;
    }
    if (pFile != nullptr || nRead == 0) {
        // The document is left empty; the file is as it was.
        if (pFile != nullptr)
            ReleaseFile(pFile, TRUE);
        DeleteContents();
        DiscardLoadedContent(m_LoadError == loadOk ? loadDamaged : m_LoadError);
        ReportLoadError(lpszPathName);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    if (!FinishOpen(lpszPathName))
        return FALSE;
    if (CAppServices* pApp = GetAppServices())
        pApp->AddOpenDocument(this);
    return TRUE;
}

BOOL CVelmoraDoc::IsStorageDocument(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr)
        return FALSE;
    const std::u16string oleName = platform::OleNameFromPath(lpszPathName);
    if (StgIsStorageFile(oleName.c_str()) == S_OK)
        return TRUE;
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr)
        return FALSE;
    BOOL bStorage = FALSE;
    try {
        if (pFile->GetLength() >= kMinNativeLength) {
            CArchiveEx ar(pFile, CArchiveEx::load, kBufferSize);
            const int32_t nVersion = ar.ReadInt();
            // From this version on, a file without the magic is the class
            // library's form (a "Contents" stream kept as a flat file).
            if (nVersion >= kNativeRecognisedVersion) {
                ar.ReadInt();  // colour format
                ar.ReadInt();  // second header word
                const uint32_t nMagic1 = ar.ReadUInt();
                ar.ReadInt();
                bStorage = nMagic1 != kNativeMagic1 ? TRUE : FALSE;
            }
            ar.Close();
        }
    } catch (CException&) {
        bStorage = FALSE;
    }
    ReleaseFile(pFile, TRUE);
    return bStorage;
}

BOOL CVelmoraDoc::OpenCompoundFile(LPCTSTR lpszPathName)
{
    Revoke();
    if (lpszPathName == nullptr)
        return FALSE;
    DeleteContents();
    SetModifiedFlag(TRUE);
    ResetUnreadableItemCount();
    m_LoadError = loadOk;
    const std::u16string oleName = platform::OleNameFromPath(lpszPathName);
    try {
        if (StgIsStorageFile(oleName.c_str()) == S_OK) {
            // Read only: the file stays as it is whatever happens next.
            IStorage* pStorage = nullptr;
            const HRESULT hr = StgOpenStorage(oleName.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                                              nullptr, 0, &pStorage);
            if (FAILED(hr) || pStorage == nullptr) {
                m_LoadError = hr == STG_E_INSUFFICIENTMEMORY ? loadNoMemory : loadDamaged;
                AfxThrowOleException(hr);
            }
            SetRootStorage(pStorage);
            pStorage->Release();  // the document holds its own reference
            COleStreamFile file;
            CFileException fe;
            if (!file.OpenStream(pStorage, "Contents", CFile::modeRead | CFile::shareExclusive, &fe)) {
                m_LoadError = fe.m_cause == CFileException::fileNotFound ? loadNotMap : loadDamaged;
                AfxThrowArchiveException(CArchiveException::badSchema, lpszPathName);
            }
            CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, kBufferSize);
            ar.m_pDocument = this;
            ar.m_strFileName = lpszPathName;
            if (file.GetLength() != 0)
                Serialize(ar);
            ar.Close();
            file.Close();
        } else {
            // A "Contents" stream kept as a flat file: read straight from
            // the file, never converted.
            CFileException fe;
            CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
            if (pFile == nullptr) {
                m_LoadError = loadDamaged;
                throw fe;
            }
            try {
                // The class library's form writes zeros where a map file has
                // its magic: a file with other words there that cannot be
                // read is no map of ours rather than a damaged one.
                const bool bClassHeader = HasClassFormHeader(*pFile);
                try {
                    CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete, kBufferSize);
                    ar.m_pDocument = this;
                    if (pFile->GetLength() != 0)
                        Serialize(ar);
                    ar.Close();
                } catch (CArchiveException&) {
                    if (!bClassHeader)
                        m_LoadError = loadNotMap;
                    throw;
                }
            } catch (...) {
                ReleaseFile(pFile, TRUE);
                throw;
            }
            ReleaseFile(pFile, FALSE);
        }
        SetModifiedFlag(FALSE);
    } catch (CMemoryException&) {
        m_LoadError = loadNoMemory;
    } catch (const std::bad_alloc&) {
        m_LoadError = loadNoMemory;
    } catch (CException&) {
        if (m_LoadError == loadOk)
            m_LoadError = loadDamaged;
    }
    if (m_LoadError != loadOk) {
        DeleteContents();
        DiscardLoadedContent(m_LoadError);
        Revoke();
        return FALSE;
    }
    if (!StartedToPrintOrForDde())
        AfxOleSetUserCtrl(TRUE);
    return TRUE;
}

void CVelmoraDoc::LoadFromStorage(LPCTSTR lpszPathName)
{
    SetModifiedFlag(TRUE);
    SetRootStorage(nullptr);
    const std::u16string oleName = platform::OleNameFromPath(lpszPathName);
    IStorage* pStorage = nullptr;
    HRESULT hr = S_OK;
    if (StgIsStorageFile(oleName.c_str()) == S_OK) {
        hr = StgOpenStorage(oleName.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                            &pStorage);
    } else {
        // A flat file is read as the "Contents" stream; the file is left as
        // it is (nothing is ever committed).
        hr =
            StgCreateDocfile(oleName.c_str(), STGM_CONVERT | STGM_READ | STGM_SHARE_DENY_WRITE, 0, &pStorage);
    }
    if (FAILED(hr) || pStorage == nullptr)
        AfxThrowOleException(FAILED(hr) ? hr : E_UNEXPECTED);
    SetRootStorage(pStorage);
    pStorage->Release();
    ReadContentsStream();
    DetachObjectData();
    if (!CreateTempStorage())
        AfxThrowOleException(E_OUTOFMEMORY);
    AttachObjectData();
    SetModifiedFlag(FALSE);
}

void CVelmoraDoc::ReadContentsStream()
{
    IStorage* pRoot = GetRootStorage();
    if (pRoot == nullptr)
        AfxThrowArchiveException(CArchiveException::badSchema);
    COleStreamFile file;
    CFileException fe;
    if (!file.OpenStream(pRoot, "Contents", CFile::modeRead | CFile::shareExclusive, &fe)) {
        // Without the stream there is no map to read; the storage, opened
        // for reading, is never given one.
        if (fe.m_cause == CFileException::fileNotFound)
            AfxThrowArchiveException(CArchiveException::badSchema);
        AfxThrowFileException(fe.m_cause, fe.m_lOsError);
    }
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, kBufferSize);
    ar.m_pDocument = this;
    try {
        if (file.GetLength() != 0) {
            Serialize(ar);
            CAppServices* pApp = GetAppServices();
            CAppFileState* pState = pApp != nullptr ? pApp->GetFileState() : nullptr;
            std::vector<CString> ignored;
            SerializeStringList(ar, pState != nullptr ? pState->m_libraryPaths : ignored);
        }
        ar.Close();
        file.Close();
    } catch (...) {
        ar.Abort();
        file.Abort();
        DeleteContents();
        throw;
    }
}

BOOL CVelmoraDoc::CreateTempStorage()
{
    SetRootStorage(nullptr);
    IStorage* pStorage = nullptr;
    if (StgCreateDocfile(nullptr, kTempStorageMode, 0, &pStorage) != S_OK || pStorage == nullptr)
        return FALSE;
    SetRootStorage(pStorage);
    pStorage->Release();  // the document holds its own reference
    return TRUE;
}

void CVelmoraDoc::DetachObjectData()
{
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i)
        if (CGroup* pRoot = m_Drawing.GetPage(i)->GetRootGroup())
            pRoot->SaveObjectData(this);
}

void CVelmoraDoc::AttachObjectData()
{
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i)
        if (CGroup* pRoot = m_Drawing.GetPage(i)->GetRootGroup())
            pRoot->LoadObjectData(this);
}
