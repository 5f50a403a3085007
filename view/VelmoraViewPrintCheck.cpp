// Before printing at actual size: shapes outside the printable area.
#include <algorithm>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/user/MessageBox.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"
#include "view/PrintPlacement.h"
#include "view/VelmoraView.h"

// Builds the rectangle the printer can reach across all sheets, in page units, and asks once if a
// shape extends beyond it.
int CVelmoraView::CheckPrintableArea()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext)
        return 1;
    CDrawing* pDrawing = pDoc->GetDrawing();
    // 0 is actual size; the other sizings skip the check.
    if (pDrawing->GetPrintSize() != 0)
        return 1;
    CDRect m;
    CDPoint sheet;
    CDPoint printable;
    pDoc->GetPrintLayout(&m, &sheet, &printable, nullptr, TRUE, 1.0);
    // Without a sheet size there is no area to test against.
    if (sheet.x == 0.0 || sheet.y == 0.0)
        return 1;

    // Sheets at the print margin where it is wider than the printer's; a
    // usable size of 0 or less leaves one sheet that way.
    const double pm = pDoc->GetPrintMargin();
    // A sheet 2100 wide with printer margins of 50 and a print margin of 100 leaves 2100 - 100 -
    // 100 = 1900.
    const double ux = sheet.x - std::max(m.left, pm) - std::max(m.right, pm);
    const double uy = sheet.y - std::max(m.top, pm) - std::max(m.bottom, pm);
    int nAcross = 1;
    int nDown = 1;
    CountSheets(pDrawing->GetPageWidth(), pDrawing->GetPageHeight(), sheet.x, sheet.y, ux, uy, nAcross,
                nDown);

    const double pageW = GetPageWidth();
    const double pageH = GetPageHeight();
    CDRect rc;
    if (nAcross == 1 && nDown == 1) {
        const int nAlign = pDoc->GetPrintAlign();
        if (nAlign == 2) {
            // Centred: with equal margins, a page 1000 wide and 1900 printable, the area runs from
            // -450 to 1450, past the page on both sides.
            rc = CDRect(
                (pageW + m.left - m.right - printable.x) / 2, (pageH + m.top - m.bottom - printable.y) / 2,
                (pageW + m.left - m.right + printable.x) / 2, (pageH + m.top - m.bottom + printable.y) / 2);
        } else if (nAlign == 3) {
            // Measured back from the page's right and bottom edges.
            rc = CDRect(pageW - m.right - printable.x, pageH - m.bottom - printable.y, pageW - m.right,
                        pageH - m.bottom);
        } else {
            rc = CDRect(m.left, m.top, sheet.x - m.right, sheet.y - m.bottom);
        }
    } else {
        // Neighbouring sheets join at their printable edges. Three sheets of 2100 with margins of
        // 50 reach from 50 to 2 * 2000 + 2050 = 6050.
        rc = CDRect(m.left, m.top, (nAcross - 1) * (sheet.x - m.left - m.right) + sheet.x - m.right,
                    (nDown - 1) * (sheet.y - m.top - m.bottom) + sheet.y - m.bottom);
    }
    const double k = m_pContext->GetDrawingScale();
    // Shapes are stored at the drawing scale, so the paper's measures are multiplied by it before
    // comparing.
    rc = CDRect(rc.left * k, rc.top * k, rc.right * k, rc.bottom * k);

    CPage* pPage = pDrawing->GetPage(m_nCurPage);
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr)
        return 1;
    // The members must be laid out before their extents are tested.
    pDoc->PreparePageForRendering(pPage, m_pContext.get());
    const int nCount = pRoot->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        CPaint* pMember = pRoot->GetMember(i);
        if (pMember == nullptr || pMember->GetType() == SHAPE_GUIDE || !pMember->ExtendsBeyondRect(rc))
            continue;
        // The first shape found outside settles it: one question, however many there are.
        const int nAnswer = AfxMessageBox(IDS_OUTSIDE_PRINTABLE_AREA, MB_YESNO | MB_ICONQUESTION);
        if (CMapViewServices* pServices = GetMapViewServices())
            pServices->SetPrintOutsidePage(nAnswer == IDYES);
        break;
    }
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    return 1;
}
