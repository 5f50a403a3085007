// The rendering steps that the picture writers and the metafile export
// share: the render context fitted to the region of a page that a
// CImageExportInfo asks for, drawing that region's shapes into the
// context's device, and the messages of a failed export.
#pragma once

#include "engine/cells/DRect.h"
#include "platform/base/String.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/Geometry.h"

class CGroup;
class CMapViewBase;
class CPage;
class CRenderContext;
class CVelmoraDoc;
struct CImageExportInfo;

// Pictures above either limit are refused before any memory is taken: an
// original-size picture at a large zoom can otherwise ask for gigapixels.
constexpr int kMaxPictureSide = 32767;
constexpr long long kMaxPicturePixels = 1LL << 28;

// What fixing the region and the picture size gave.
enum class PictureSetupResult {
    kReady,
    kNoView,      // the document has no map view, or the record no page
    kBadObjects,  // objects is not 0, 1 or 2
    kNothing,     // all or selected objects, and none that has a box
    kBadSize,     // the picture would be too large (or empty)
};

struct CPictureSetup {
    CMapViewBase* pView = nullptr;
    CPage* pPage = nullptr;
    CGroup* pRoot = nullptr;
    CSize size;  // the picture, pixels
};

// Steps 1 to 4 of a rendering: finds the map view, prepares the page, sets
// the context's page, drawing, offset and scale for the region and works
// out the picture size. Fills info's origin. Shows nothing.
PictureSetupResult SetUpPictureContext(CVelmoraDoc& doc, CImageExportInfo& info, CRenderContext& context,
                                       CPictureSetup& setup);
// Draws the region's shapes through the context (set up and holding its
// device context): the root for the whole page, else the root's direct
// members that are not guides (and, for the selection, stand in it), in the
// page's order. Every drawn shape gets back the root's own context, also
// when the drawing throws.
void DrawPictureShapes(const CImageExportInfo& info, CRenderContext& context, const CPictureSetup& setup);

// The message of a setup that cannot give a picture (nothing for kReady,
// kNoView and kBadObjects, which callers never offer).
void ReportPictureSetup(PictureSetupResult result, const CSize& size);
// "<path> could not be written." and the cause on a line of its own.
void ReportExportFailure(const CString& strPath, const CString& strCause);
// The program's "not enough memory" message.
void ReportExportNoMemory();

// The metafile written to the file through the save helper, the header's
// millimetre size made from the display's logical resolution (nDpiX, nDpiY
// pixels per inch) so that readers size it as the screen shows it. 1 when
// written; 0 when not, the user told why (the file named), an older file
// left as it was.
int SaveMetafileFile(HENHMETAFILE hEmf, const CString& strPath, int nDpiX, int nDpiY);
