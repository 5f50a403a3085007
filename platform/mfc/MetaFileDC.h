// CMetaFileDC: a CDC that records an enhanced metafile. Its calls write
// records; CloseEnhanced ends the recording and gives the metafile.
#pragma once

#include "platform/base/String.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/DC.h"

class CMetaFileDC : public CDC {
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC() = default;
    // A recording that was never closed is discarded with the DC.
    ~CMetaFileDC() override = default;

    // Records against pDCRef's device (the screen when null), in memory when
    // file is null; bounds is the frame in 0.01 mm, or null for the drawn
    // bounds. The CString form keeps a description's inner NUL (between
    // the application's and the picture's names) and reads nothing past it.
    BOOL CreateEnhanced(CDC* pDCRef, LPCTSTR file, LPCRECT bounds, LPCTSTR description);
    BOOL CreateEnhanced(CDC* pDCRef, LPCTSTR file, LPCRECT bounds, const CString& description);
    // Ends the recording: the metafile (the caller deletes it), null when
    // nothing was recording or the file could not be written.
    HENHMETAFILE CloseEnhanced();
};
