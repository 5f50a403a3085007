// The roles the application plays for the lower layers.
#include "app/FtpCommands.h"
#include "app/VelmoraApp.h"
#include "document/FtpLocation.h"

void CVelmoraApp::InstallRoles()
{
}

void CVelmoraApp::UninstallRoles()
{
}

int CVelmoraApp::GetMeasureIndex() const
{
    return 7;
}

BOOL CVelmoraApp::GetPrinterMetrics(CPrinterMetrics& /*metrics*/) const
{
    return FALSE;
}

BOOL CVelmoraApp::IsLoadingDocument() const
{
    return m_bLoadingDocument;
}

CFontCombo* CVelmoraApp::GetFontNameCombo() const
{
    return nullptr;
}

BOOL CVelmoraApp::GetPrintOutsidePage() const
{
    return FALSE;
}

CProgressSink* CVelmoraApp::CreateProgress(CWnd* /*pParent*/)
{
    return nullptr;
}

void CVelmoraApp::DestroyProgress(CProgressSink* /*pProgress*/)
{
}

CVelmoraDoc* CVelmoraApp::OpenFileByType(const CString& /*strPath*/, int /*n1*/, int /*n2*/)
{
    return nullptr;
}

void CVelmoraApp::SetCreationHint(UINT /*nFlags*/, const RECT& /*rcNormal*/)
{
}

void CVelmoraApp::AddRestoredFrame(CFrameWnd* /*pFrame*/, int /*nOrder*/)
{
}

CAppFileState* CVelmoraApp::GetFileState()
{
    return &m_fileState;
}

BOOL CVelmoraApp::GetFrameFlag() const
{
    return m_bFrameFlag;
}

CWnd* CVelmoraApp::GetFindReplaceDialog() const
{
    return m_pFindReplaceDlg;
}

BOOL CVelmoraApp::OpenFileByType(const CString& /*path*/, const CString& /*target*/, int /*flag*/)
{
    return FALSE;
}

CWnd* CVelmoraApp::GetMainWindow()
{
    return nullptr;
}

CVelmoraDoc* CVelmoraApp::OpenFileByType(LPCTSTR /*pszPath*/)
{
    return nullptr;
}

void CVelmoraApp::InsertPictureFile(CVelmoraDoc& /*doc*/, LPCTSTR /*pszPath*/, int /*nKind*/)
{
}

void CVelmoraApp::ImportOutlineFile(LPCTSTR /*pszPath*/)
{
}

std::unique_ptr<CFtpLocation>& CVelmoraApp::FtpOrigin()
{
    return m_pFtpOrigin;
}

void CVelmoraApp::OnOpenFromFtp()
{
}

LRESULT CVelmoraApp::OnFtpDialogRequest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CVelmoraApp::OnFtpFileReceived(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

CComboEx* CVelmoraApp::GetZoomCombo()
{
    return nullptr;
}

CWnd* CVelmoraApp::GetActiveTextEditor()
{
    return m_pActiveTextEditor;
}

void CVelmoraApp::SetActiveTextEditor(CWnd* pEditor)
{
    m_pActiveTextEditor = pEditor;
}

std::unique_ptr<CInPlaceEditor> CVelmoraApp::CreateTextEditor()
{
    return nullptr;
}

BOOL CVelmoraApp::ScrollLibraryBarByWheel(CPoint /*ptScreen*/, short /*zDelta*/)
{
    return FALSE;
}

CTextNoteLink* CVelmoraApp::GetTextNoteBar()
{
    return nullptr;
}

void CVelmoraApp::RefreshStatusMeasurements(CVelmoraView* /*pView*/)
{
}

double CVelmoraApp::GetDistanceBetweenBranches() const
{
    return -1.0;
}
