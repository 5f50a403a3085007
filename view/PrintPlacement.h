// Where a sheet of the map lands on the paper, and the cut marks that show
// where its neighbours join. Pure arithmetic on the printer's metrics (page
// units, 0.1 mm) so that the placement cases can be checked on a table of
// papers and margins without a printer.
#pragma once

#include <vector>

#include "document/AppServices.h"
#include "engine/cells/DRect.h"
#include "platform/mfc/Geometry.h"

struct CPrintSheet;

// What the placement of one sheet reads.
struct CSheetPlacementInput {
    CPrinterMetrics printer;  // L, T, R, B, PW, PH, PaW, PaH
    CDRect rcSheet;           // the sheet's area of the map page, page units
    int nSheetsOnPage = 1;    // sheets of the same map page
    int nSizing = 0;          // 0 actual size, 1 fit to pages, 2 zoom
    int nAlignment = 2;       // 2 centred, 3 right and bottom, others top-left
    BOOL bFit = FALSE;        // fit to pages with a non-empty page
    int nFitAcross = 1;
    int nFitDown = 1;
    double dScale = 1.0;      // the drawing scale k
    double dZoom = 1.0;       // z
    double dPageWidth = 0.0;  // the context's page size
    double dPageHeight = 0.0;
    double dDrawingWidth = 0.0;  // the drawing's page size
    double dDrawingHeight = 0.0;
    double dDevX = 1.0;  // device pixels per page unit at the zoom
    double dDevY = 1.0;
    double dPpuX = 1.0;  // printer pixels per 0.1 mm
    double dPpuY = 1.0;
    double dScaledUnitX = 1.0;  // device pixels per scaled page unit
    double dScaledUnitY = 1.0;
    double cxContent = 0.0;  // the content's device size (fit only)
    double cyContent = 0.0;
};

// The placement: the context's scroll offset, the update rectangle, and the
// grid rectangle S on paper (0.1 mm).
struct CSheetPlacement {
    enum Case { kOnPaper, kFit, kTiled } nCase = kTiled;  // cases A, B, C
    CDPoint ptScroll;
    CDRect rcUpdate;
    CRect rcGrid;
};

CSheetPlacement PlaceSheet(const CSheetPlacementInput& in);

// Cut marks: the edges of a sheet where another sheet of its map page goes on.
enum : unsigned { kCutLeft = 1, kCutRight = 2, kCutTop = 4, kCutBottom = 8 };
unsigned CutMarkEdges(const std::vector<CPrintSheet>& sheets, size_t nSheet);

// The three ticks of each flagged edge, printer pixels, as segment pairs.
struct CCutTick {
    CPoint ptFrom;
    CPoint ptTo;
};
std::vector<CCutTick> CutMarkTicks(unsigned nEdges, const CPrinterMetrics& printer, double dPrintMargin,
                                   double dPpuX, double dPpuY);

// Sheets across and down of a page on paper of usable size U; a direction
// whose usable size is 0 or less has one sheet.
void CountSheets(double dPageW, double dPageH, double dPaperW, double dPaperH, double dUsableW,
                 double dUsableH, int& nAcross, int& nDown);
