// CVelmoraDoc: the pictures and pages of one document's HTML export: each
// listed page as a picture and a page showing it, with the image map of
// the shapes' links, the texts of the shapes as the page's description
// and, for several pages, Back and Next buttons.
#include <algorithm>
#include <string>

#include "document/AppServices.h"
#include "document/HtmlButtons.h"
#include "document/HtmlExportInfo.h"
#include "document/HtmlText.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ColorUtil.h"
#include "engine/cells/LinkBaseFolder.h"
#include "engine/cells/PercentEncode.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/ProgressSink.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/HtmlExportContext.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/PlatformIds.h"

namespace {

// Whether any shape of the page has a box to bound a picture by (not only
// guides, hidden shapes or nothing).
bool HasBoundedObjects(CGroup* pRoot)
{
    CDPoint lower, upper;
    BOOL bFirst = TRUE;
    if (pRoot != nullptr)
        pRoot->UnionBounds(lower, upper, bFirst);
    return !bFirst;
}

// The progress sink of one document's writing, given back to the
// application however the writing ends.
class CProgressGuard {
public:
    CProgressGuard()
        : m_pApp(GetAppServices())
        , m_pSink(m_pApp != nullptr ? m_pApp->CreateProgress(nullptr) : nullptr)
    {
    }
    ~CProgressGuard()
    {
        if (m_pSink != nullptr)
            m_pApp->DestroyProgress(m_pSink);
    }
    CProgressGuard(const CProgressGuard&) = delete;
    CProgressGuard& operator=(const CProgressGuard&) = delete;

    CProgressSink* Get() const { return m_pSink; }
    void Step() const
    {
        if (m_pSink != nullptr)
            m_pSink->StepIt();
    }

private:
    CAppServices* m_pApp;
    CProgressSink* m_pSink;
};

// A page that could not be written: the file, the failure and its cause.
void ReportPageFailure(const CString& strPath, const CException& error)
{
    CString strText;
    strText.LoadString(AFX_IDP_FAILED_TO_SAVE_DOC);
    strText = strPath + "\n" + strText;
    const CString strCause = error.GetErrorMessage();
    if (!strCause.IsEmpty())
        strText += "\n" + strCause;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// Replaces the file with the page's bytes; FALSE (the user told, an older
// file as it was) when that fails.
BOOL WritePageFile(const CString& strPath, const std::string& page)
{
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, &error)) {
        ReportPageFailure(strPath, error);
        return FALSE;
    }
    std::fwrite(page.data(), 1, page.size(), file.GetStream());
    if (!file.Commit(&error)) {
        ReportPageFailure(strPath, error);
        return FALSE;
    }
    return TRUE;
}

// The shape's text as its text export gives it ("\r\n" and the text when
// it is shown), each character run converted from its font's code page.
void AppendShapeDescription(CPaint* pShape, std::string& out)
{
    if (auto* pGroup = dynamic_cast<CGroup*>(pShape)) {
        // Top of the stacking order first, as the group's export does.
        for (int n = pGroup->GetMemberCount(); n-- > 0;) {
            if (CPaint* pMember = pGroup->GetMember(n))
                AppendShapeDescription(pMember, out);
        }
        return;
    }
    CString strExport;
    pShape->WriteTextExport(strExport);
    if (strExport.IsEmpty())
        return;
    const CTextBlock* pBlock = pShape->GetTextBlock(0);
    if (pBlock == nullptr || strExport.GetLength() < 2 || strExport.Mid(2) != pBlock->GetText()) {
        AppendHtmlText(out, strExport.view());
        return;
    }
    out += "\r\n";
    const std::string_view text = pBlock->GetText().view();
    size_t nStart = 0;
    auto& runs = const_cast<CTextBlock*>(pBlock)->GetCharacterRuns();
    for (const auto& pRun : runs) {
        if (nStart >= text.size())
            break;
        const size_t nEnd = std::min(text.size(), static_cast<size_t>(std::max(pRun->m_nEnd, 0)));
        if (nEnd <= nStart)
            continue;
        LOGFONT font{};
        pBlock->MakeLogFont(font, *pRun);
        AppendHtmlText(out, text.substr(nStart, nEnd - nStart), platform::CharsetToCodePage(font.lfCharSet));
        nStart = nEnd;
    }
    // Text past the last run reads in the process's code page.
    if (nStart < text.size())
        AppendHtmlText(out, text.substr(nStart));
}

// An exported name as a URL inside an attribute.
CString NameUrl(const CString& strName)
{
    return HtmlText(PercentEncodeFileName(strName));
}

// The navigation block of the page at position n (1-based) of nCount.
void AppendNavigation(std::string& out, const CHtmlPageNames& names, int n, int nCount)
{
    const CString strBack = NameUrl("back." + names.GetExtension());
    const CString strNext = NameUrl("next." + names.GetExtension());
    out += "<P>\r\n<HR>\r\n";
    if (n == 1)
        out += "<BR>\r\n";
    out += "<CENTER>\r\n";
    if (n > 1) {
        out += "<A HREF=\"" + std::string(NameUrl(names.PageName(n - 1)).view()) + "\"><IMG SRC=\""
            + std::string(strBack.view()) + "\" ALT=\"[Back]\"BORDER=\"0\">";
        out += "</A>\r\n";
    }
    if (n < nCount) {
        out += "<A HREF=\"" + std::string(NameUrl(names.PageName(n + 1)).view()) + "\"><IMG SRC=\""
            + std::string(strNext.view()) + "\" ALT=\"[Next]\"BORDER=\"0\">";
        out += "</A>\r\n";
    }
    out += "</CENTER>\r\n";
    if (n > 1)
        out += "<BR>\r\n";
}

}  // namespace

BOOL CVelmoraDoc::WriteHTMLPages(CString strPath, CString strName, CHtmlExportInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    CHtmlExportInfo& info = *pInfo;
    const CHtmlPageNames names(strPath, strName, info.GetPictureExtension());
    const int nCount = std::clamp(info.pageCount, 0, static_cast<int>(info.pages.size()));
    const bool bGif = info.format != CHtmlExportInfo::kFormatJpeg
        && info.format != CHtmlExportInfo::kFormatPng;
    const bool bButtons = nCount > 1 && info.navigation != 0;

    CImageExportInfo image;
    image.objects = info.objects;
    image.originalSize = info.originalSize;
    image.bitsPerPixel = 24;
    image.width = info.width;
    image.height = info.height;
    image.zoom = info.zoom;
    image.background = info.background;
    const CMapViewBase* pView = GetActiveMapView();

    // What the shapes' areas need to point their links at exported pages.
    CHtmlExportContext context;
    context.bLinkedDocuments = info.linkedDocuments != 0;
    for (size_t i = 0; i < info.documents.size(); ++i) {
        CVelmoraDoc* pDoc = info.documents[i];
        CHtmlExportContext::Document document;
        if (i < info.baseNames.size())
            document.strBase = info.baseNames[i];
        if (pDoc == this && i < info.documentLinks.size())
            context.links = info.documentLinks[i];
        if (pDoc != nullptr) {
            document.strPathName = pDoc->GetPathName();
            for (int i = 0; i < pDoc->GetDrawing()->GetPageCount(); ++i)
                document.pageNames.push_back(pDoc->GetPageName(i));
        }
        context.documents.push_back(document);
    }
    context.pages.assign(info.pages.begin(), info.pages.begin() + nCount);
    const bool bMain = info.documents.empty() || info.documents.front() == this;
    if (bMain && info.mainPageCount == 0)
        context.firstDocumentPages = context.pages;
    else
        context.firstDocumentPages.assign(
            info.mainPages.begin(),
            info.mainPages.begin()
                + std::clamp(info.mainPageCount, 0, static_cast<int>(info.mainPages.size())));

    CString strTitle = m_Drawing.GetTitle();
    if (strTitle.IsEmpty()) {
        strTitle = GetTitle();
        const int nDot = strTitle.ReverseFind('.');
        if (nDot >= 0)
            strTitle = strTitle.Left(nDot);
    }
    const std::string title(HtmlText(strTitle).view());
    CString strGenerator;
    strGenerator.LoadString(IDS_HTML_GENERATOR);
    const CString strLinkFolder = GetLinkBaseFolder();

    CProgressGuard progress;
    if (CProgressSink* pSink = progress.Get()) {
        CString strText;
        strText.LoadString(IDS_CONVERTING_WAIT);
        pSink->SetText(strText);
        if (nCount <= 1)
            pSink->SetRange(0, bGif ? 8 : 2);
        else
            pSink->SetRange(0, bGif ? nCount * 7 + (bButtons ? 10 : 0) : nCount + 1);
    }

    BOOL bComplete = TRUE;
    std::vector<CString> buttons;
    try {
        if (bButtons) {
            static constexpr struct {
                UINT nID;
                const char* pszName;
            } kButtons[] = {{IDB_HTML_BACK, "back."}, {IDB_HTML_NEXT, "next."}};
            for (const auto& button : kButtons) {
                const CString strButton = button.pszName + names.GetExtension();
                const CString strButtonPath =
                    names.GetFolder().IsEmpty() ? strButton : names.GetFolder() + "/" + strButton;
                if (!WriteHtmlButton(button.nID, strButtonPath, info.format, progress.Get())) {
                    bComplete = FALSE;
                    break;
                }
                buttons.push_back(strButton);
            }
        }
        if (bComplete && nCount > 0)
            progress.Step();
        for (int n = 1; bComplete && n <= nCount; ++n) {
            const int nIndex = info.pages[n - 1];
            CPage* pPage = nIndex >= 0 && nIndex < m_Drawing.GetPageCount() ? m_Drawing.GetPage(nIndex)
                                                                            : nullptr;
            if (pPage == nullptr)
                continue;  // an index outside the document is passed over
            image.page = pPage;
            // An empty page among others shows whole: it must not stop the
            // pages around it, nor a linked document's.
            image.objects = info.objects;
            if (image.objects == CHtmlExportInfo::kAllObjects && !HasBoundedObjects(pPage->GetRootGroup()))
                image.objects = CHtmlExportInfo::kWholePage;
            const CString strPicturePath = names.PicturePath(n);
            BOOL bPicture = FALSE;
            if (info.format == CHtmlExportInfo::kFormatJpeg)
                bPicture = SaveJPEG(strPicturePath, &image, info.quality);
            else if (info.format == CHtmlExportInfo::kFormatPng)
                bPicture = SavePNG(strPicturePath, &image);
            else
                bPicture = SaveGIF(strPicturePath, &image, progress.Get(), &info.background);
            if (!bPicture) {
                // The writer has told the user; the export stops here.
                bComplete = FALSE;
                break;
            }

            // The page's texts and the image map of its shapes.
            const std::string pageName = nCount > 1 ? std::string(HtmlText(GetPageName(nIndex)).view())
                                                    : std::string();
            std::string description;
            CString strAreas;
            if (CGroup* pRoot = pPage->GetRootGroup()) {
                for (int i = pRoot->GetMemberCount(); i-- > 0;) {
                    CPaint* pShape = pRoot->GetMember(i);
                    if (pShape == nullptr)
                        continue;
                    if (info.objects == CHtmlExportInfo::kSelectedObjects
                        && (pView == nullptr || pView->FindInSelection(pShape) == -1))
                        continue;
                    AppendShapeDescription(pShape, description);
                    if (info.hyperlinks != 0)
                        pShape->WriteImageMapArea(strAreas, names.GetBase(), strLinkFolder, context,
                                                  image.origin, image.scale);
                }
            }
            const std::string picture(NameUrl(names.PictureName(n)).view());

            std::string page = "<HTML>\r\n<HEAD>\r\n";
            page += HtmlCharsetMetaLine().view();
            page += "<TITLE>" + title + (nCount > 1 ? ":" + pageName : std::string()) + "</TITLE>\r\n";
            page += strGenerator.view();
            page += "<META NAME=\"Keywords\" content=\"" + title;
            if (!pageName.empty())
                page += ", " + pageName;
            page += "\">\r\n";
            if (!description.empty())
                page += "<META NAME=\"Description\" content=\"" + description + "\">\r\n";
            page += "</HEAD>\r\n";
            page += "<BODY BGCOLOR=\"#" + std::string(ColorToHtmlHex(info.background).view())
                + "\" LEFTMARGIN=0 TOPMARGIN=0>\r\n";
            page += "<CENTER>\r\n";
            if (!strAreas.IsEmpty())
                page += "<IMG SRC=\"" + picture
                    + "\" vspace =10 USEMAP=\"#TavolenMap\" ALT=\"\" BORDER=\"0\">\r\n";
            else
                page += "<IMG SRC=\"" + picture + "\" vspace =10 ALT=\"" + title
                    + (nCount > 1 ? ":" + pageName : std::string()) + "\" BORDER=\"0\">\r\n";
            page += "</CENTER>\r\n";
            if (bButtons)
                AppendNavigation(page, names, n, nCount);
            if (!strAreas.IsEmpty()) {
                page += "<MAP NAME=\"TavolenMap\">\r\n";
                page += strAreas.view();
                page += "</MAP>\r\n";
            }
            page += "</BODY>\r\n</HTML>\r\n";

            const CString strPagePath = names.PagePath(n);
            const BOOL bPage = WritePageFile(strPagePath, page);
            if (bPage)
                info.files.push_back(strPagePath);
            info.files.push_back(names.PictureName(n));
            if (!bPage) {
                bComplete = FALSE;
                break;
            }
            // After the page, so that a cancel leaves whole pages only.
            if (nCount == 1 || n < nCount)
                progress.Step();
        }
    } catch (const CCancelException&) {
        // What was written stays and is listed; the export goes on to its
        // result.
        bComplete = FALSE;
    }
    info.files.insert(info.files.end(), buttons.begin(), buttons.end());
    return bComplete;
}
