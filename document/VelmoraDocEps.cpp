// CVelmoraDoc: the EPS and PostScript export. The fonts the pages' text uses
// and the colour table go to the PostScript writer first, then the options,
// the page box and the pages' shapes.
#include <algorithm>
#include <vector>

#include "document/EpsExportInfo.h"
#include "document/EpsFontRecord.h"
#include "document/EpsWriter.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/PictureRender.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/EpsCanvas.h"
#include "engine/shapes/Group.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

constexpr int kStyleCount = 4;  // regular, bold, italic, bold italic

// The page the view shows: its context's page, else the page whose root it
// shows; -1 for none.
int ShownPageIndex(const CDrawing& drawing, CMapViewBase* pView)
{
    if (CViewContext* pContext = pView->GetViewContext()) {
        const int nIndex = drawing.IndexOfPage(pContext->GetPage());
        if (nIndex >= 0)
            return nIndex;
    }
    for (int n = 0; n < drawing.GetPageCount(); ++n) {
        const CPage* pPage = drawing.GetPage(n);
        if (pPage != nullptr && pPage->GetRootGroup() == pView->GetRootShape())
            return n;
    }
    return -1;
}

// The pages to write: the view's page for an EPS file, else the listed
// pages that exist, in list order.
std::vector<int> PagesToWrite(const CDrawing& drawing, const CEpsExportInfo& options, int nShownPage)
{
    std::vector<int> pages;
    if (options.eps != 0) {
        if (nShownPage >= 0)
            pages.push_back(nShownPage);
        return pages;
    }
    const int nCount = std::min(options.pageCount, static_cast<int32_t>(options.pages.size()));
    for (int i = 0; i < nCount; ++i) {
        const int nPage = options.pages[static_cast<size_t>(i)];
        if (nPage >= 0 && nPage < drawing.GetPageCount())
            pages.push_back(nPage);
    }
    return pages;
}

// Every face and style the written pages' text uses, with its glyphs when
// the fonts travel in the file.
void AddFonts(CEpsWriter& writer, const CFontTable& table, const CDrawing& drawing,
              const std::vector<int>& pages, bool bEmbed)
{
    for (int n = 0; n < table.GetSize(); ++n) {
        const CFontEntry* pEntry = table.GetAt(n);
        if (pEntry == nullptr)
            continue;
        const int nFont = pEntry->GetID();
        for (int nStyle = 0; nStyle < kStyleCount; ++nStyle) {
            if (!IsFontUsed(&drawing, static_cast<int>(pages.size()), pages.data(), nFont, nStyle))
                continue;
            CEpsFontRecord record;
            BuildEpsFontRecord(pEntry->GetFace(), nStyle, bEmbed, record);
            const DWORD nKey = PsFontKey(nFont, nStyle);
            writer.AddFont(nKey, record.font);
            for (const PsGlyph& glyph : record.glyphs)
                writer.AddGlyph(nKey, glyph);
        }
    }
}

// Grows the box by the shape's bounds; whether anything was bounded stays
// in bFirst (still set: nothing).
void UnionOf(CPaint* pShape, CDPoint& min, CDPoint& max, BOOL& bFirst)
{
    if (pShape != nullptr)
        pShape->UnionBounds(min, max, bFirst);
}

void ReportWriteFailure(const CString& strPath, const CFileException& error)
{
    ReportExportFailure(strPath, error.GetErrorMessage());
}

// Whatever the writer holds when the export ends early is dropped: the
// target stays as it was and the next export starts with empty tables.
class CWriterGuard {
public:
    explicit CWriterGuard(CEpsWriter& writer)
        : m_writer(writer)
    {
    }
    CWriterGuard(const CWriterGuard&) = delete;
    CWriterGuard& operator=(const CWriterGuard&) = delete;
    ~CWriterGuard()
    {
        if (m_bArmed)
            m_writer.Abandon();
    }
    void Release() { m_bArmed = false; }

private:
    CEpsWriter& m_writer;
    bool m_bArmed = true;
};

}  // namespace

BOOL CVelmoraDoc::ExportEPS(const CString& strPath, const CString& strName, CEpsExportInfo* pOptions)
{
    (void)strName;
    CMapViewBase* pView = GetActiveMapView();
    if (pOptions == nullptr || pView == nullptr)
        return FALSE;
    const CEpsExportInfo& options = *pOptions;
    const std::vector<int> pages = PagesToWrite(m_Drawing, options, ShownPageIndex(m_Drawing, pView));
    if (pages.empty())
        return FALSE;

    // Pages never shown are laid out first: the box needs their bounds.
    CViewContext* pContext = pView->GetViewContext();
    for (int nPage : pages)
        PreparePageForRendering(m_Drawing.GetPage(nPage), pContext);

    // The page box, in page units: k turns drawing units into them.
    const double dScale = m_Drawing.GetDrawingScale();
    const double k = dScale != 0 ? 1.0 / dScale : 1.0;
    double dLeft = 0;
    double dTop = m_Drawing.GetPageHeight();
    double dWidth = m_Drawing.GetPageWidth();
    double dHeight = m_Drawing.GetPageHeight();
    if (options.objects == CEpsExportInfo::kAllObjects
        || options.objects == CEpsExportInfo::kSelectedObjects) {
        CDPoint min;
        CDPoint max;
        BOOL bFirst = TRUE;
        if (options.objects == CEpsExportInfo::kSelectedObjects) {
            for (int n = 0; n < pView->GetSelectionCount(); ++n)
                UnionOf(pView->GetSelectedObject(n), min, max, bFirst);
        } else {
            for (int nPage : pages)
                UnionOf(m_Drawing.GetPage(nPage)->GetRootGroup(), min, max, bFirst);
        }
        // Only guides, hidden objects or nothing at all: no box to write.
        if (bFirst) {
            ReportPictureSetup(PictureSetupResult::kNothing, CSize());
            return FALSE;
        }
        dLeft = min.x * k;
        dTop = max.y * k;
        dWidth = (max.x - min.x) * k;
        dHeight = (max.y - min.y) * k;
    }

    CEpsWriter& writer = GetEpsWriter();
    CWriterGuard guard(writer);
    {
        CFontTable fonts;
        CollectUsedFonts(fonts);
        AddFonts(writer, fonts, m_Drawing, pages, options.embedFonts != 0);
    }
    for (int n = 0; n < 256; ++n) {
        const COLORREF cr = m_Drawing.GetPaletteColor(n);
        writer.AddColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    }
    writer.SetEpsMode(options.eps != 0);
    writer.SetOptions(options.patterns1, options.patterns2, options.embedFonts);
    writer.SetFileName(strPath);
    writer.SetPageInfo(k);
    writer.SetPageSize(dLeft, dTop, dWidth, dHeight);

    if (writer.Open() != 0) {
        guard.Release();
        const CFileException error = writer.GetLastError();
        writer.Abandon();
        ReportWriteFailure(strPath, error);
        return FALSE;
    }
    for (int nPage : pages) {
        CPage* pPage = m_Drawing.GetPage(nPage);
        PreparePageForRendering(pPage, pContext);
        writer.BeginPage();
        if (options.objects == CEpsExportInfo::kSelectedObjects) {
            // The selection in its own order. A group's output is its
            // members' in order, so this is the output of a group of the
            // selected objects, made without taking them from their page.
            for (int n = 0; n < pView->GetSelectionCount(); ++n)
                writer.WriteShape(pView->GetSelectedObject(n), m_Drawing.GetShadowOffsetX(),
                                  m_Drawing.GetShadowOffsetY(), &m_Drawing, nPage);
        } else {
            writer.WriteShape(pPage->GetRootGroup(), m_Drawing.GetShadowOffsetX(),
                              m_Drawing.GetShadowOffsetY(), &m_Drawing, nPage);
        }
        writer.EndPage();
    }
    guard.Release();
    if (writer.Close() != 0) {
        ReportWriteFailure(strPath, writer.GetLastError());
        return FALSE;
    }
    return TRUE;
}
