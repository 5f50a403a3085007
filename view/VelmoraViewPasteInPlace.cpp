// Paste in Place: copied shapes back where they were copied from (the
// corner of their box the copy kept, at this page's scale); the middle of
// the window for a library
// item, a copy without a position, or one whose position is no number or
// lies far off the page.
#include <cmath>
#include <vector>

#include "document/DrawingClipRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleException.h"
#include "view/VelmoraView.h"

namespace {

// How far beyond the page (in page sizes) a position is still taken.
constexpr double kPageMargins = 1.0;

bool IsNearPage(const CDPoint& point, double dWidth, double dHeight)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    const double w = std::isfinite(dWidth) && dWidth > 0.0 ? dWidth : 0.0;
    const double h = std::isfinite(dHeight) && dHeight > 0.0 ? dHeight : 0.0;
    return point.x >= -kPageMargins * w && point.x <= (1.0 + kPageMargins) * w && point.y >= -kPageMargins * h
        && point.y <= (1.0 + kPageMargins) * h;
}

}  // namespace

void CVelmoraView::OnEditPasteInPlace()
{
    const auto cfDrawing = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing"));
    if (!::IsClipboardFormatAvailable(cfDrawing)) {
        OnEditPaste();
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr)
        return;
    if (IsEditingText())
        EndTextEdit(TRUE);
    COleDataObject data;
    if (!data.AttachClipboard()) {
        COleException(CLIPBRD_E_CANT_OPEN).ReportError(MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWaitCursor wait;
    CPaint* pAnchor = GetPasteAnchor();
    CDrawingClipRecord record;
    if (!record.Read(&data, cfDrawing, TRUE, pDoc)) {
        wait.Restore();
        ReportUnreadableClipboard();
        return;
    }
    CDPoint target = GetMapViewCentre();
    BOOL bFromRecord = FALSE;
    if (record.m_bHasPosition) {
        const double dScale = m_pContext->GetDrawingScale();
        const CDPoint stored(record.m_position.x * dScale, record.m_position.y * dScale);
        if (IsNearPage(stored, GetPageWidth(), GetPageHeight())) {
            target = stored;
            bFromRecord = TRUE;
        }
    }
    // The copy keeps its box's least corner: that corner goes back where
    // it was, so the objects land on their former places.
    const std::vector<CPaint*> pasted = InsertClipRecord(record, TRUE, target, pAnchor, bFromRecord);
    if (bFromRecord && !pasted.empty())
        EnsureShapeVisible(pasted.front());
    pDoc->RefreshAllViews();
}
