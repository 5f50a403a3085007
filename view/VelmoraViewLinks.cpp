// Hyperlinks from the map view: following an object's link (a document of
// this program, another program or file, an internet address), removing it
// under undo, and the Internet search. Nothing a map carries runs through a
// shell: programs start with an argument vector after the user's Yes, and
// every other target goes through the platform's opener.
#include <memory>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/cells/FileSearch.h"
#include "engine/cells/HtmlSafeText.h"
#include "engine/cells/LinkedFiles.h"
#include "engine/cells/PathUtil.h"
#include "engine/cells/ShellServices.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/Address.h"
#include "platform/os/LinkArguments.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "view/LinkServices.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::LoadText;

// A target as a message names it: control characters shown as '?', and an
// address of any length cut to what a message box can show.
CString ShownTarget(const CString& strTarget)
{
    constexpr int kMaxShown = 500;
    CString strShown = strTarget.Left(kMaxShown);
    for (int i = 0; i < strShown.GetLength(); ++i) {
        if (static_cast<unsigned char>(strShown[i]) < 0x20 || strShown[i] == 0x7F)
            strShown.SetAt(i, '?');
    }
    if (strTarget.GetLength() > kMaxShown)
        strShown += "...";
    return strShown;
}

UINT ReasonText(int nResult)
{
    switch (nResult) {
    case SE_ERR_FNF:
    case SE_ERR_PNF:
        return IDS_LINK_REASON_NOT_FOUND;
    case SE_ERR_ACCESSDENIED:
    case SE_ERR_SHARE:
        return IDS_LINK_REASON_DENIED;
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
        return IDS_LINK_REASON_NO_PROGRAM;
    case SE_ERR_OOM:
        return IDS_LINK_REASON_MEMORY;
    default:
        return IDS_LINK_REASON_OTHER;
    }
}

HWND OwnerOf(CWnd* pWnd)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        return pMain->GetSafeHwnd();
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// Whether a link's path leaves the folder to the document: no leading
// separator, no drive ("C:") and no scheme ("file:").
bool IsRelativeLinkPath(const CString& strPath)
{
    if (strPath.IsEmpty() || IsPathSeparator(strPath[0]))
        return false;
    if (strPath.GetLength() >= 2 && strPath[1] == ':')
        return false;
    return platform::UrlScheme(strPath).IsEmpty();
}

// The extension after the last dot of the file name, upper-cased; empty
// when the name has none.
CString DottedExtension(const CString& strPath)
{
    int nStart = strPath.GetLength();
    while (nStart > 0 && !IsPathSeparator(strPath[nStart - 1]))
        --nStart;
    const int nDot = strPath.ReverseFind('.');
    if (nDot < nStart)
        return CString();
    CString strExt = strPath.Mid(nDot + 1);
    strExt.MakeUpper();
    return strExt;
}

CString TrimmedAddress(const CHyperlink& link)
{
    CString strAddress = link.m_strAddress;
    strAddress.TrimLeft();
    strAddress.TrimRight();
    return strAddress;
}

}  // namespace

CString CVelmoraView::GetLinkBaseFolder() const
{
    CVelmoraDoc* pDoc = GetDocument();
    return pDoc != nullptr ? GetFolderPart(pDoc->GetPathName()) : CString();
}

CString CVelmoraView::MakeLinkPathAbsolute(const CString& strPath) const
{
    if (!IsRelativeLinkPath(strPath))
        return strPath;
    const CString strFolder = GetLinkBaseFolder();
    // A document never saved has no folder: a relative link names nothing.
    return strFolder.IsEmpty() ? CString() : JoinPath(strFolder, strPath);
}

void CVelmoraView::ReportLinkFailure(const CString& strTarget, int nResult)
{
    CString strText;
    strText.Format(IDS_LINK_START_FAILED, static_cast<LPCTSTR>(ShownTarget(strTarget)),
                   static_cast<LPCTSTR>(LoadText(ReasonText(nResult))));
    ::MessageBox(OwnerOf(this), strText, LoadText(IDS_HYPERLINK), MB_OK | MB_ICONSTOP);
}

BOOL CVelmoraView::RefuseScriptAddress(const CString& strAddress)
{
    if (!IsScriptAddress(strAddress))
        return FALSE;
    CString strText;
    strText.Format(IDS_LINK_SCRIPT_REFUSED, static_cast<LPCTSTR>(ShownTarget(strAddress)));
    ::MessageBox(OwnerOf(this), strText, LoadText(IDS_HYPERLINK), MB_OK | MB_ICONSTOP);
    return TRUE;
}

void CVelmoraView::StartBrowser(CString strAddress)
{
    // Typed addresses often lack their scheme; the desktop's opener would
    // take "www.example.org" for a file name.
    if (platform::UrlScheme(strAddress).IsEmpty())
        strAddress = "http://" + strAddress;
    CMapLinkServices* pServices = GetMapLinkServices();
    const CString strBrowser = pServices != nullptr ? pServices->GetBrowserPath() : CString();
    const int nResult = strBrowser.IsEmpty() ? platform::OpenWithDesktop(strAddress, CString())
                                             : platform::OpenWithProgram(strBrowser, strAddress);
    // The user said No to the opener's question: nothing more.
    if (nResult > 32 || nResult == platform::kOpenDeclined)
        return;
    ReportLinkFailure(strAddress, nResult);
    ::MessageBox(OwnerOf(this), LoadText(IDS_CHECK_BROWSER), LoadText(IDS_HYPERLINK),
                 MB_OK | MB_ICONINFORMATION);
    if (pServices != nullptr)
        pServices->DoPreferences(2);
}

void CVelmoraView::OpenDocumentLink(const CString& strAddress, const CHyperlink& link)
{
    const CString strPath = MakeLinkPathAbsolute(strAddress);
    const CString strTarget = link.m_bHasTargetPage ? link.m_strTargetPage : CString();
    if (!strPath.IsEmpty()) {
        CAppDocumentOpener* pApp = GetAppDocumentOpener();
        if (pApp != nullptr && pApp->OpenFileByType(strPath, strTarget, 1))
            return;
        // A moved document is looked for where it may have gone.
        if (DottedExtension(strPath) == "TVD"
            && OpenLinkedDocument(GetLinkBaseFolder(), strPath, strTarget) != 0)
            return;
    }
    ::MessageBox(OwnerOf(this), LoadText(IDS_OUTLINE_CANNOT_OPEN), LoadText(IDS_HYPERLINK),
                 MB_OK | MB_ICONINFORMATION);
}

void CVelmoraView::OpenFileLink(const CString& strAddress)
{
    // The whole address when it names a file (Linux names hold blanks);
    // otherwise a program and its parameters.
    CString strProgram = MakeLinkPathAbsolute(strAddress);
    CString strParameters;
    std::string fsWhole;
    if (strProgram.IsEmpty() || !FindStoredPathOnDisk(strProgram, fsWhole)) {
        CString strLine;
        platform::SplitProgramLine(strAddress, strLine, strParameters);
        strProgram = MakeLinkPathAbsolute(strLine);
    }
    int nResult = SE_ERR_FNF;
    std::string fsProgram;
    if (!strProgram.IsEmpty() && FindStoredPathOnDisk(strProgram, fsProgram)
        && platform::IsProgramFile(fsProgram)) {
        // A program runs only after the user's Yes, its parameters as
        // separate arguments.
        const CString strOnDisk = ResolveStoredPath(strProgram);
        nResult = platform::StartProgram(strOnDisk.IsEmpty() ? strProgram : strOnDisk,
                                         platform::SplitLinkArguments(strParameters));
    } else if (!strProgram.IsEmpty()) {
        // Any other file opens with the desktop's application, found again
        // when it moved; a relocated file or program is asked about first.
        nResult = ShellOpenLinkedFile(GetLinkBaseFolder(), strProgram, strParameters);
    }
    if (nResult > 32 || nResult == platform::kOpenDeclined)
        return;
    ReportLinkFailure(strProgram.IsEmpty() ? strAddress : strProgram, nResult);
}

void CVelmoraView::OpenHyperlink(CPaint* pObject)
{
    if (pObject == nullptr) {
        int nFirst = -1;
        if (CountSelectedNonGuides(&nFirst) == 0 || nFirst < 0)
            return;
        const CSelItem& item = *m_selection[static_cast<size_t>(nFirst)];
        pObject = item.m_pSubShape != nullptr ? item.m_pSubShape : item.m_pShape;
    }
    if (pObject == nullptr)
        return;
    CHyperlink* pLink = pObject->GetEffectiveHyperlink();
    if (pLink == nullptr || pLink->m_nLinkType == LINK_NONE) {
        EditHyperlink(pObject);
        return;
    }
    const CString strAddress = TrimmedAddress(*pLink);
    switch (pLink->m_nLinkType) {
    case LINK_DOCUMENT:
        OpenDocumentLink(strAddress, *pLink);
        break;
    case LINK_FILE:
        OpenFileLink(strAddress);
        break;
    case LINK_INTERNET: {
        if (RefuseScriptAddress(strAddress))
            return;
        CMapLinkServices* pServices = GetMapLinkServices();
        if (pServices != nullptr && !pServices->EnsureBrowserConfigured())
            return;
        StartBrowser(strAddress);
        break;
    }
    default:
        break;
    }
}

void CVelmoraView::RemoveHyperlink(CPaint* pObject)
{
    if (pObject == nullptr) {
        if (m_selection.empty())
            return;
        const CSelItem& item = *m_selection.front();
        pObject = item.m_pSubShape != nullptr ? item.m_pSubShape : item.m_pShape;
    }
    if (pObject == nullptr)
        return;
    // The record the object's link mark shows: its own, else for a map
    // object that of the shape holding its text.
    CPaint* pHolder = pObject;
    if (pHolder->GetHyperlink() == nullptr && pObject->IsMapObject() && pObject->GetTextHolder() != nullptr)
        pHolder = pObject->GetTextHolder();
    if (pHolder->GetHyperlink() == nullptr) {
        ::MessageBox(OwnerOf(this), LoadText(IDS_LINK_MISSING), LoadText(IDS_HYPERLINK), MB_OK | MB_ICONSTOP);
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();
    pHolder->SetHyperlinkUndoable(nullptr, UNDO_KIND_HYPERLINK_REMOVED);
    // A double click that followed the link does what a new object's does.
    MatchDblClickToLink(*pObject, FALSE);
    if (pHolder != pObject)
        MatchDblClickToLink(*pHolder, FALSE);
    if (pDoc != nullptr)
        pDoc->EndUndoTransaction();
    ::MessageBox(OwnerOf(this), LoadText(IDS_LINK_REMOVED), LoadText(IDS_HYPERLINK),
                 MB_OK | MB_ICONINFORMATION);
    pObject->Invalidate();
    if (pHolder != pObject)
        pHolder->Invalidate();
    InvalidateChanged();
}

void CVelmoraView::SearchInternet()
{
    CMapLinkServices* pServices = GetMapLinkServices();
    if (pServices == nullptr || !pServices->EnsureBrowserConfigured())
        return;
    CString strAddress = pServices->GetSearchAddress();
    strAddress.TrimLeft();
    strAddress.TrimRight();
    if (strAddress.IsEmpty() || RefuseScriptAddress(strAddress))
        return;
    StartBrowser(strAddress);
}

void CVelmoraView::OnSearchInternet()
{
    SearchInternet();
}

void CVelmoraView::OnRemoveHyperlink()
{
    // With a guide and a shape selected the command acts on the shape.
    if (CPaint* pSubject = GetFirstNonGuideSubject())
        RemoveHyperlink(pSubject);
}
