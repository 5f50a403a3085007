// CVelmoraDoc: Export to picture, which dispatches on the chosen name's
// extension to the writers, and the XML export. Nothing is written or
// removed before the user said OK, and the current directory never changes:
// every writer gets the whole path.
#include "document/VelmoraDoc.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "dialogs/EPSProp.h"
#include "dialogs/ImagePrompt.h"
#include "document/AppServices.h"
#include "document/DocumentInternal.h"
#include "document/EpsExportInfo.h"
#include "document/ExportHooks.h"
#include "document/ExportOptions.h"
#include "document/MapViewBase.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

// The picture options as the settings record keeps them.
enum ImageOption {
    // The order is that of the eight numbers in ownImage below; a new option goes into both at the
    // same place, and the array's size grows with it.
    kWidth,
    kHeight,
    // Read and stored for BMP and PNG only; the other formats have a fixed depth.
    kColorBits,
    kOriginalSize,
    // 1 stands for "All" and 2 for "Selected" in the picture options dialog.
    kObjects,
    kUseZoom,
    kQuality,
    kShowPreview,
};

// None is a name whose extension matches no writer; ExportPicture reports it and stops.
enum class ExportType { None, Bmp, Jpeg, Gif, Png, Emf, Eps, Html };

// The remembered options: the application's, or this run's defaults when
// there is no application to keep them.
struct RememberedOptions {
    // Each pointer falls back on its own, so an application may keep some options and not others.
    // The pointers are copied out, so the argument may be a temporary.
    explicit RememberedOptions(const CExportOptions& options)
    {
        image = options.imageExport != nullptr ? options.imageExport : &ownImage;
        filterIndex = options.pictureFilterIndex != nullptr ? options.pictureFilterIndex : &ownFilterIndex;
        eps = options.epsExport != nullptr ? options.epsExport : &ownEps;
    }
    // A copy's pointers could still lead into the first object's own defaults, and dangle once
    // that object is gone.
    RememberedOptions(const RememberedOptions&) = delete;
    RememberedOptions& operator=(const RememberedOptions&) = delete;

    // What is written through these three lasts when they lead to the application's records, and
    // goes with this object when they lead to its own.
    std::array<int, 8>* image;
    DWORD* filterIndex;
    CEpsExportInfo* eps;

private:
    // In ImageOption order: 200 by 200, 24 bits, original size on, objects 2, zoom off, quality
    // 75, preview on.
    std::array<int, 8> ownImage = {200, 200, 24, 1, 2, 0, 75, 1};
    // The save dialog counts its filters from 1, so this is the first one.
    DWORD ownFilterIndex = 1;
    CEpsExportInfo ownEps = [] {
        CEpsExportInfo info;
        info.objects = CEpsExportInfo::kAllObjects;
        return info;
    }();
};

CExportOptions AppExportOptions()
{
    CAppServices* pServices = GetAppServices();
    return pServices != nullptr ? pServices->GetExportOptions() : CExportOptions();
}

CString LoadText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

// One message naming the file (the resource text holds one %s).
void ReportFile(UINT nID, const CString& strPath)
{
    CString strText;
    // Format takes variable arguments, so %s needs the plain pointer and not the CString object.
    strText.Format(nID, static_cast<LPCTSTR>(strPath));
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

CString FileNamePart(const CString& strPath)
{
    // Either separator may come last. In "C:\maps/a.b\city.png" the slash is at 7 and the
    // backslash at 11, so the name starts at 12. With neither, both searches give -1 and the whole
    // string is the name.
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return strPath.Mid(nSlash + 1);
}

// The file name's extension, upper-cased, without its dot; empty without
// one (a dotted folder gives none).
CString UpperExtension(const CString& strPath)
{
    const CString strName = FileNamePart(strPath);
    // The last dot counts: "city.old.png" gives "PNG". "city." gives an empty text, just as a name
    // without a dot does.
    const int nDot = strName.ReverseFind('.');
    CString strExt = nDot >= 0 ? strName.Mid(nDot + 1) : CString();
    strExt.MakeUpper();
    return strExt;
}

// The name alone decides, not the filter picked in the save dialog. The comparisons rely on
// UpperExtension's capitals, so "city.Png" is a PNG.
ExportType TypeOf(const CString& strPath)
{
    const CString strExt = UpperExtension(strPath);
    if (strExt == "BMP")
        return ExportType::Bmp;
    if (strExt == "JPG")
        return ExportType::Jpeg;
    if (strExt == "GIF")
        return ExportType::Gif;
    if (strExt == "PNG")
        return ExportType::Png;
    if (strExt == "EMF")
        return ExportType::Emf;
    if (strExt == "EPS")
        return ExportType::Eps;
    if (strExt == "HTML" || strExt == "HTM")
        return ExportType::Html;
    return ExportType::None;
}

// The title cut before its first ".tvd", then before its first ".TVD".
CString ProposedName(const CString& strTitle)
{
    CString strName = strTitle;
    for (LPCTSTR pszExt : {".tvd", ".TVD"}) {
        // Whatever follows the extension goes too: "City.tvd copy" becomes "City". The second
        // round works on the first one's result, so "a.TVD.tvd" becomes "a.TVD" and then "a".
        const int nAt = strName.Find(pszExt);
        if (nAt >= 0)
            strName = strName.Left(nAt);
    }
    return strName;
}

// A file nobody may write.
bool IsReadOnlyFile(const CString& strPath)
{
    struct stat st {};
    // One write bit of the three is enough to pass: mode 0444 is read-only, 0464 is not. When stat
    // fails, as for a file that does not exist yet, the answer is false and a new name gets
    // through.
    return ::stat(platform::PathToFileSystem(strPath).c_str(), &st) == 0
        && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The save dialog, shown again after a read-only choice. adjust may change
// the chosen name before it is checked. FALSE on Cancel.
BOOL AskExportName(CString& strPath, const CString& strFilter, LPCTSTR pszDefExt, DWORD* pFilterIndex,
                   CString (*adjust)(const CString&))
{
    // Works on a copy, so that Cancel leaves the caller's path as it was, even after a read-only
    // round.
    CString strName = strPath;
    for (;;) {
        CFileDialog dlg(FALSE, pszDefExt, strName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                        strFilter, nullptr);
        if (pFilterIndex != nullptr)
            dlg.m_ofn.nFilterIndex = *pFilterIndex;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        CString strChosen = dlg.GetPathName();
        // Adjusted before the check, so that the check looks at the file that will be written: for
        // XML "city.tvx", not the "city" that was typed.
        if (adjust != nullptr)
            strChosen = adjust(strChosen);
        if (IsReadOnlyFile(strChosen)) {
            MainWindowMessageBox(LoadText(IDS_THE_FILE) + " " + strChosen + " " + LoadText(IDS_IS_READ_ONLY),
                                 LoadText(IDS_SAVE_AS), MB_ICONEXCLAMATION | MB_OK);
            // The next round's dialog opens on the refused name.
            strName = strChosen;
            continue;
        }
        // Stored only with an accepted choice; a Cancel or a read-only round leaves the remembered
        // filter alone.
        if (pFilterIndex != nullptr)
            *pFilterIndex = dlg.m_ofn.nFilterIndex;
        strPath = strChosen;
        return TRUE;
    }
}

// The selection's objects other than guides.
int CountSelectedNonGuides(const CMapViewBase* pView)
{
    // No map view counts as nothing selected, so callers need no check of their own.
    if (pView == nullptr)
        return 0;
    int nCount = 0;
    for (int i = 0; i < pView->GetSelectionCount(); ++i) {
        const CPaint* pObject = pView->GetSelectedObject(i);
        if (pObject != nullptr && pObject->GetType() != SHAPE_GUIDE)
            ++nCount;
    }
    return nCount;
}

// A name the XML export writes: ".tvx" added unless the name ends in it.
CString WithXmlExtension(const CString& strPath)
{
    const CString strName = FileNamePart(strPath);
    const int nDot = strName.ReverseFind('.');
    CString strExt = nDot >= 0 ? strName.Mid(nDot + 1) : strName;
    strExt.MakeUpper();
    // "city.TVX" stays as it is, "city" becomes "city.tvx" and "city.png" becomes "city.png.tvx".
    return strExt == "TVX" ? strPath : strPath + ".tvx";
}

void WriteGif(CVelmoraDoc& doc, CExportWrite& write)
{
    // Colour reduction takes a while: it runs under the progress dialog,
    // whose Cancel ends it quietly (the writer leaves no file).
    CAppServices* pServices = GetAppServices();
    // May be null, without services or when they give no dialog; the GIF is then written without
    // progress.
    CProgressSink* pProgress = pServices != nullptr ? pServices->CreateProgress(nullptr) : nullptr;
    if (pProgress != nullptr) {
        pProgress->SetText(LoadText(IDS_EXPORT_TO_GIF));
        pProgress->SetRange(0, 6);
    }
    write.pProgress = pProgress;
    try {
        // The test writer runs inside the same try, so a cancel or failure it throws takes the
        // same way as one from SaveGIF.
        const CExportHooks& hooks = GetExportHooks();
        if (hooks.writerForTests)
            hooks.writerForTests(write);
        else
            doc.SaveGIF(write.strPath, &write.image, pProgress, nullptr);
    } catch (CCancelException&) {
    } catch (...) {
        // The dialog must go before the exception leaves, since nobody else holds the pointer.
        // pServices is not null here, because pProgress came from it.
        if (pProgress != nullptr)
            pServices->DestroyProgress(pProgress);
        throw;
    }
    // Reached after success and after a cancel, whose handler is empty.
    if (pProgress != nullptr)
        pServices->DestroyProgress(pProgress);
}

}  // namespace

// The main window owns the box when there is one; otherwise the box has no owner.
int MainWindowMessageBox(const CString& strText, const CString& strCaption, UINT nType)
{
    if (CWnd* pMain = AfxGetMainWnd())
        return pMain->MessageBox(strText, strCaption, nType);
    return ::MessageBox(nullptr, strText, strCaption, nType);
}

void CVelmoraDoc::OnExportPicture()
{
    ExportPicture(nullptr);
}

void CVelmoraDoc::OnExportPictureFilter8()
{
    // The 8 travels through the application's filter index: ExportPicture builds its own
    // RememberedOptions, and its dialog reads the index from there.
    const RememberedOptions options(AppExportOptions());
    *options.filterIndex = 8;
    OnExportPicture();
}

// A null name asks the user with the save dialog. A given name skips that dialog and its read-only
// check, but the options dialogs of the picture formats still open.
void CVelmoraDoc::ExportPicture(LPCTSTR pszName)
{
    // Must come first: the page chosen further down falls back on page 0, which has to exist.
    if (m_Drawing.GetPageCount() == 0) {
        AfxMessageBox(IDS_EXPORT_NO_PAGES, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const RememberedOptions options(AppExportOptions());
    CString strPath;
    if (pszName != nullptr) {
        strPath = pszName;
    } else {
        strPath = ProposedName(GetTitle());
        if (!AskExportName(strPath, LoadText(IDS_EXPORT_PICTURE_FILTER), "BMP", options.filterIndex, nullptr))
            return;
    }

    const ExportType type = TypeOf(strPath);
    if (type == ExportType::None) {
        ReportFile(IDS_EXPORT_UNKNOWN_TYPE, strPath);
        return;
    }
    const CExportHooks& hooks = GetExportHooks();
    // HTML has no options dialog and needs neither page nor zoom, so it leaves before they are
    // looked up.
    if (type == ExportType::Html) {
        if (hooks.writerForTests) {
            CExportWrite write;
            write.strType = "HTML";
            write.strPath = strPath;
            hooks.writerForTests(write);
            return;
        }
        ExportHTML(strPath);
        return;
    }

    // The page and zoom the map view shows, and its selection.
    CMapViewBase* pView = GetActiveMapView();
    CViewContext* pContext = pView != nullptr ? pView->GetViewContext() : nullptr;
    CPageBase* pPage = pContext != nullptr ? pContext->GetPage() : nullptr;
    // The view's page comes first, then the drawing's current page, then page 0.
    if (pPage == nullptr)
        pPage = m_Drawing.GetCurrentPageBase();
    if (pPage == nullptr)
        pPage = m_Drawing.GetPageAt(0);
    const double dZoom = pContext != nullptr ? pContext->GetZoom() : 1.0;
    const int nSelected = CountSelectedNonGuides(pView);

    if (type == ExportType::Eps) {
        std::unique_ptr<CEPSProp> pDlg(new (std::nothrow) CEPSProp(AfxGetMainWnd()));
        if (!pDlg) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CEpsExportInfo& remembered = *options.eps;
        pDlg->m_nObjects = remembered.objects;
        // The dialog has one switch for two stored flags and shows it on only when both are set.
        // With 1 and 0 stored it opens off, and OK then stores 0 in both.
        pDlg->m_bAIPatterns = remembered.patterns1 != 0 && remembered.patterns2 != 0 ? 1 : 0;
        pDlg->m_bEmbedFonts = remembered.embedFonts;
        pDlg->m_bHasSelection = nSelected != 0 ? 1 : 0;
        CEpsExportInfo info;
        info.objects = CEpsExportInfo::kAllObjects;
        if (pDlg->DoModal() != IDOK)
            return;
        CWaitCursor wait;
        info.eps = 1;
        info.patterns1 = pDlg->m_bAIPatterns;
        info.patterns2 = pDlg->m_bAIPatterns;
        info.embedFonts = pDlg->m_bEmbedFonts;
        info.objects = pDlg->m_nObjects;
        // Exactly one page is exported. A negative index becomes 0, the first page.
        info.pages = {static_cast<int32_t>(std::max(0, m_Drawing.IndexOfPage(pPage)))};
        info.pageCount = 1;
        // Copied field by field, because the page list belongs to this export only. It is done
        // before writing, so the choices are kept even when the writer fails.
        remembered.objects = info.objects;
        remembered.eps = info.eps;
        remembered.patterns1 = info.patterns1;
        remembered.patterns2 = info.patterns2;
        remembered.embedFonts = info.embedFonts;
        if (hooks.writerForTests) {
            CExportWrite write;
            write.strType = "EPS";
            write.strPath = strPath;
            write.eps = info;
            hooks.writerForTests(write);
            return;
        }
        ExportEPS(strPath, FileNamePart(strPath), &info);
        return;
    }

    // The bitmap formats and the metafile share the picture options dialog.
    std::array<int, 8>& image = *options.image;
    // Only these two let the user choose a colour depth; the flag steers the dialog, the depth
    // written and what is remembered.
    const bool bDepth = type == ExportType::Bmp || type == ExportType::Png;
    CView* pOwner = pView != nullptr ? pView->GetViewWindow() : nullptr;
    CImagePrompt dlg(pOwner);
    dlg.m_pOwner = pOwner;
    dlg.m_nWidth = image[kWidth];
    dlg.m_nHeight = image[kHeight];
    dlg.m_nColorBits = bDepth ? image[kColorBits] : 0;
    dlg.m_bOriginalSize = image[kOriginalSize];
    // "Selected" with nothing selected opens on "All".
    dlg.m_nObjects = image[kObjects] == 2 && nSelected == 0 ? 1 : image[kObjects];
    dlg.m_bUseZoom = image[kUseZoom];
    dlg.m_nFormat = bDepth ? 0 : (type == ExportType::Jpeg ? 1 : 2);
    dlg.m_nQuality = image[kQuality];
    dlg.m_pSource = pPage;
    dlg.m_dZoom = dZoom;
    dlg.m_bShowPreview = image[kShowPreview];
    // Nothing was stored so far, so Cancel leaves the remembered options untouched.
    if (dlg.DoModal() != IDOK)
        return;

    CWaitCursor wait;
    CImageExportInfo info;
    info.page = pPage;
    info.objects = dlg.m_nObjects;
    info.originalSize = dlg.m_bOriginalSize;
    // JPEG always gets 24 bits, GIF and EMF 8, whatever depth is remembered.
    info.bitsPerPixel =
        static_cast<uint16_t>(bDepth ? dlg.m_nColorBits : (type == ExportType::Jpeg ? 24 : 8));
    info.width = dlg.m_nWidth;
    info.height = dlg.m_nHeight;
    // With the view at 2.5 and the switch on, the picture gets 2.5; with the switch off, or
    // without a view, 1.0.
    info.zoom = dlg.m_bUseZoom ? dZoom : 1.0;
    info.background = m_crPaper;
    image[kWidth] = dlg.m_nWidth;
    image[kHeight] = dlg.m_nHeight;
    // For the other formats the dialog was given 0 as its depth; storing that would wipe out the
    // depth remembered for BMP and PNG.
    if (bDepth)
        image[kColorBits] = dlg.m_nColorBits;
    image[kOriginalSize] = dlg.m_bOriginalSize;
    // When a remembered 2 opened as 1 for want of a selection, OK makes the 1 the remembered
    // choice.
    image[kObjects] = dlg.m_nObjects;
    image[kUseZoom] = dlg.m_bUseZoom;
    image[kShowPreview] = dlg.IsShowPreview() ? 1 : 0;
    // Other formats leave the quality remembered from the last JPEG alone.
    if (type == ExportType::Jpeg)
        image[kQuality] = dlg.m_nQuality;

    CExportWrite write;
    write.strPath = strPath;
    write.image = info;
    write.nQuality = dlg.m_nQuality;
    switch (type) {
    case ExportType::Bmp:
        write.strType = "BMP";
        break;
    case ExportType::Jpeg:
        write.strType = "JPEG";
        break;
    case ExportType::Png:
        write.strType = "PNG";
        break;
    case ExportType::Gif:
        write.strType = "GIF";
        break;
    default:
        write.strType = "EMF";
        write.strDescription = "Tavolen-" + FileNamePart(strPath);
        break;
    }
    // Ahead of the common test hook, because WriteGif calls the hook itself, under its progress
    // dialog.
    if (type == ExportType::Gif) {
        WriteGif(*this, write);
        return;
    }
    if (hooks.writerForTests) {
        hooks.writerForTests(write);
        return;
    }
    // Only BMP, JPEG, PNG and EMF are left here, so the default case is the metafile.
    switch (type) {
    case ExportType::Bmp:
        SaveBMP(strPath, &info);
        break;
    case ExportType::Jpeg:
        SaveJPEG(strPath, &info, write.nQuality);
        break;
    case ExportType::Png:
        SavePNG(strPath, &info);
        break;
    default:
        ExportMetafile(strPath, write.strDescription, &info);
        break;
    }
}

void CVelmoraDoc::OnExportXML()
{
    ExportXML(nullptr);
}

// A null name asks with the save dialog. Both ways pass the name through WithXmlExtension, so the
// path written ends in the extension.
void CVelmoraDoc::ExportXML(LPCTSTR pszName)
{
    if (m_Drawing.GetPageCount() == 0) {
        AfxMessageBox(IDS_EXPORT_NO_PAGES, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString strPath;
    if (pszName != nullptr) {
        strPath = WithXmlExtension(pszName);
    } else {
        strPath = ProposedName(GetTitle());
        // The closing "||" ends the filter list. With a single filter there is no index to
        // remember, hence the null pointer.
        if (!AskExportName(strPath, LoadText(IDS_XML_FILTER) + "|*.tvx||", "tvx", nullptr, WithXmlExtension))
            return;
    }
    const CExportHooks& hooks = GetExportHooks();
    // Checked before the pages are prepared, so without a writer the drawing is not touched.
    if (!hooks.xmlWriter) {
        AfxMessageBox(LoadText(IDS_XML_PROBLEM) + "\n" + strPath, MB_OK | MB_ICONERROR);
        return;
    }

    // Every page's shapes and texts get their layout before they are
    // written.
    CMapViewBase* pView = GetActiveMapView();
    CViewContext* pContext = pView != nullptr ? pView->GetViewContext() : nullptr;
    // Covers pages that no view shows as well. The context is null without an active map view.
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i)
        PreparePageForRendering(m_Drawing.GetPage(i), pContext);

    try {
        // Whatever the writer throws ends here as a message and does not reach the caller.
        hooks.xmlWriter(*this, strPath);
    } catch (...) {
        AfxMessageBox(LoadText(IDS_XML_PROBLEM), MB_OK | MB_ICONERROR);
    }
}
