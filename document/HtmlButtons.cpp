// The web pages' Back and Next buttons (see HtmlButtons.h). The bitmaps
// go straight to the writers: no temporary file is made beside the pages.
#include "document/HtmlButtons.h"

#include <vector>

#include "document/HtmlExportInfo.h"
#include "engine/render/ColorQuantizer.h"
#include "engine/render/JpegFile.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

// One message naming the file, the failure and its cause when known.
void ReportButtonFailure(const CString& strPath, const CException* pError)
{
    CString strText;
    strText.LoadString(AFX_IDP_FAILED_TO_SAVE_DOC);
    // The path stands on the first line and the loaded text on the second; a third follows only
    // when the exception yields a message.
    strText = strPath + "\n" + strText;
    const CString strCause = pError != nullptr ? pError->GetErrorMessage() : CString();
    if (!strCause.IsEmpty())
        strText += "\n" + strCause;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// The bitmap as a 24-bit packed DIB (free it with FreeDib); null when it
// cannot be read.
BITMAPINFOHEADER* BitmapToDib24(HBITMAP hBitmap, int nWidth, int nHeight)
{
    BITMAPINFOHEADER* pDib = CreatePackedDib(nWidth, nHeight, 24);
    if (pDib == nullptr)
        return nullptr;
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    // GetDIBits converts the bitmap, whatever its depth, to the 24 bits the header asks for. It
    // returns the number of lines copied, and the bitmap must not be selected into a device
    // context meanwhile.
    const int nLines = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(nHeight), DibBits(pDib),
                                   reinterpret_cast<LPBITMAPINFO>(pDib), DIB_RGB_COLORS);
    ::DeleteDC(hdc);
    // A short count leaves part of the buffer unfilled, so the caller gets null and never a
    // partial picture.
    if (nLines != nHeight) {
        FreeDib(pDib);
        return nullptr;
    }
    return pDib;
}

// TRUE needs both the encoding and the commit to succeed. A failed encoding is reported without a
// cause, because the writer returns only success or failure.
BOOL WritePng(const CString& strPath, const BITMAPINFOHEADER* pDib)
{
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, &error)) {
        ReportButtonFailure(strPath, &error);
        return FALSE;
    }
    if (!WritePNGFile(pDib, file.GetStream())) {
        file.Abort();
        ReportButtonFailure(strPath, nullptr);
        return FALSE;
    }
    if (!file.Commit(&error)) {
        ReportButtonFailure(strPath, &error);
        return FALSE;
    }
    return TRUE;
}

// The JPEG writer takes top-down red-green-blue rows and reports its own
// failures.
BOOL WriteJpeg(const CString& strPath, const BITMAPINFOHEADER* pDib)
{
    const int nWidth = DibWidth(pDib);
    const int nHeight = DibHeight(pDib);
    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<BYTE> rgb(static_cast<size_t>(nWidth) * nHeight * 3);
    for (int y = 0; y < nHeight; ++y) {
        // Rows are flipped: with 20 lines, output row 0 reads DIB row 19. Fetching each row anew
        // also skips the DIB's padding: at width 21 a row has 63 colour bytes padded to 64, while
        // the output stays at 63.
        const BYTE* pRow = DibRow(pDib, nHeight - 1 - y);
        BYTE* pOut = rgb.data() + static_cast<size_t>(y) * nWidth * 3;
        for (int x = 0; x < nWidth; ++x) {
            // A 24-bit DIB stores blue first, so the bytes 10, 20, 30 come out as 30, 20, 10.
            pOut[3 * x] = pRow[3 * x + 2];
            pOut[3 * x + 1] = pRow[3 * x + 1];
            pOut[3 * x + 2] = pRow[3 * x];
        }
    }
    return WriteJpegFile(strPath, rgb.data(), nWidth, nHeight, 1, 100) == 1 ? TRUE : FALSE;
}

}  // namespace

BOOL WriteHtmlButton(UINT nID, const CString& strPath, int nFormat, CProgressSink* pProgress)
{
    CBitmap bitmap;
    BITMAP bm{};
    if (!bitmap.LoadBitmap(nID) || bitmap.GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
        ReportButtonFailure(strPath, nullptr);
        return FALSE;
    }
    // Any other value, such as the default 0, means GIF, in step with GetPictureExtension. This
    // branch runs before the DIB exists, so a cancel thrown by the progress sink leaks none.
    if (nFormat != CHtmlExportInfo::kFormatJpeg && nFormat != CHtmlExportInfo::kFormatPng) {
        if (!WriteBitmapAsGif(strPath, bitmap, pProgress)) {
            ReportButtonFailure(strPath, nullptr);
            return FALSE;
        }
        return TRUE;
    }
    BITMAPINFOHEADER* pDib = BitmapToDib24(bitmap, bm.bmWidth, bm.bmHeight);
    if (pDib == nullptr) {
        ReportButtonFailure(strPath, nullptr);
        return FALSE;
    }
    // Both writers report their own failures, so a FALSE result passes on without a second
    // message; the DIB is freed either way.
    const BOOL bWritten = nFormat == CHtmlExportInfo::kFormatPng ? WritePng(strPath, pDib)
                                                                 : WriteJpeg(strPath, pDib);
    FreeDib(pDib);
    return bWritten;
}
