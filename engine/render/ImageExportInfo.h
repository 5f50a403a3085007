// CImageExportInfo: the options and results of one rendering of a page into
// a picture. The document's exports fill one per picture; the picture
// options dialog fills one for its preview and sends its address with the
// registered message ImageExportPreviewMessage() to its owner, which renders
// it and answers a new CBitmap that the dialog then owns.
#pragma once

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"

class CPageBase;

struct CImageExportInfo {
    // The page to render (not owned).
    CPageBase* page = nullptr;
    // 0 the whole page, 1 all objects of the page, 2 the selected objects.
    int32_t objects = 0;
    // Nonzero: the picture's size follows from the region at zoom; zero: the
    // region is stretched to width by height pixels.
    int32_t originalSize = 0;
    // Colour depth of the written file (1, 4, 8 or 24; 0 the renderer's
    // own); the rendering itself ignores it.
    uint16_t bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
    double zoom = 1.0;
    COLORREF background = RGB(255, 255, 255);
    // Written by the rendering: the page position of the picture's top-left
    // corner and the device pixels per drawing unit along x and y.
    CDPoint origin;
    CDPoint scale;
};

// The name the picture options dialog's preview request carries.
using CImageExportOptions = CImageExportInfo;

// The number of the registered message "ImageExport Preview Notify": wParam
// 0, lParam a CImageExportInfo*; the answer is a CBitmap* made with new
// (null for none) that the sender owns from then on. Both deliverables ask
// for the same name and so get the same number.
UINT ImageExportPreviewMessage();
