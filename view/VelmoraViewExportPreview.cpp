// The picture options dialog's preview: the map rendered as the export
// would render it, at the colour depth the dialog asks for.
#include "document/PictureRender.h"
#include "document/VelmoraDoc.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/RenderContext.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"
#include "view/VelmoraView.h"

const UINT CVelmoraView::s_nImageExportPreview = ImageExportPreviewMessage();

LRESULT CVelmoraView::OnImageExportPreview(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pInfo = reinterpret_cast<CImageExportInfo*>(lParam);
    CVelmoraDoc* pDoc = GetDocument();
    if (pInfo == nullptr || pDoc == nullptr)
        return 0;
    // A preview that cannot be made shows none, without a word: the export
    // tells why when it is asked for, not at every option clicked.
    {
        CImageExportInfo probe = *pInfo;
        CRenderContext context;
        CPictureSetup setup;
        if (SetUpPictureContext(*pDoc, probe, context, setup) != PictureSetupResult::kReady)
            return 0;
    }
    CBitmap* pBitmap = pDoc->RenderToBitmap(pInfo, nullptr);
    if (pBitmap == nullptr)
        return 0;
    // Reduced to the depth asked for and back to a bitmap the screen can
    // show; when either step fails the renderer's own depth is shown.
    if (HGLOBAL hDib = BitmapToDIBBits(static_cast<HBITMAP>(*pBitmap), pInfo->bitsPerPixel, nullptr)) {
        if (HBITMAP hReduced = DIBToPicture(hDib)) {
            pBitmap->DeleteObject();
            pBitmap->Attach(hReduced);
        }
        GlobalFree(hDib);
    }
    return reinterpret_cast<LRESULT>(pBitmap);
}
