// CVelmoraDoc: the picture writers. Each renders the page, converts the
// bitmap and writes the file through a CSaveFile, so that a failure leaves
// no file under the name and an older file as it was; the one failure
// message names the file and the cause.
#include "document/VelmoraDoc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "document/PictureRender.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/ColorQuantizer.h"
#include "engine/render/DibBuffer.h"
#include "engine/render/GifCodec.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/JpegFile.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "engine/render/ProgressSink.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/SaveFile.h"
#include "platform/mfc/GdiObject.h"
#include "resources/DocumentIds.h"

namespace {

// A packed DIB in a global block, locked for as long as it is held.
class CLockedDib {
public:
    explicit CLockedDib(HGLOBAL hDib)
        : m_hDib(hDib)
        , m_pHeader(hDib != nullptr ? static_cast<BITMAPINFOHEADER*>(::GlobalLock(hDib)) : nullptr)
    {
    }
    ~CLockedDib()
    {
        if (m_hDib != nullptr) {
            ::GlobalUnlock(m_hDib);
            ::GlobalFree(m_hDib);
        }
    }
    CLockedDib(const CLockedDib&) = delete;
    CLockedDib& operator=(const CLockedDib&) = delete;

    // The block as it is, and its header when it holds a whole DIB.
    const BITMAPINFOHEADER* Raw() const { return m_pHeader; }
    BITMAPINFOHEADER* Get() const
    {
        return m_pHeader != nullptr && DibIsValid(m_pHeader, ::GlobalSize(m_hDib)) ? m_pHeader : nullptr;
    }

private:
    HGLOBAL m_hDib;
    BITMAPINFOHEADER* m_pHeader;
};

// The depth a file is written at: the record's when the writers take it,
// else true colour.
int FileDepth(const CImageExportInfo& info)
{
    const int n = info.bitsPerPixel;
    return n == 1 || n == 4 || n == 8 ? n : 24;
}

// Starts the save of the file; on failure the user is told and false comes
// back.
bool OpenSave(CSaveFile& file, const CString& strPath)
{
    CFileException error;
    if (file.Open(strPath, &error))
        return true;
    ReportExportFailure(strPath, error.GetErrorMessage());
    return false;
}

// Ends the save: the new file replaces the old one when everything was
// written; else the save is dropped and the user told why. A stream that
// failed a write makes Commit fail with the write's cause.
bool FinishSave(CSaveFile& file, const CString& strPath, bool bEncoded)
{
    CFileException error;
    if (!bEncoded && (file.GetStream() == nullptr || std::ferror(file.GetStream()) == 0)) {
        file.Abort();
        CString strCause;
        strCause.LoadString(IDS_EXPORT_NOT_ENCODED);
        ReportExportFailure(strPath, strCause);
        return false;
    }
    if (file.Commit(&error) && bEncoded)
        return true;
    ReportExportFailure(strPath, error.GetErrorMessage());
    return false;
}

// The rendered page as a packed DIB at the depth; the bitmap is deleted.
// Null after the user was told (nothing to render, too large, no memory).
HGLOBAL RenderPacked(CVelmoraDoc& doc, CImageExportInfo& info, int nBits)
{
    std::unique_ptr<CBitmap> pBitmap(doc.RenderToBitmap(&info, nullptr));
    if (!pBitmap)
        return nullptr;
    HGLOBAL hDib = BitmapToDIBBits(static_cast<HBITMAP>(*pBitmap), nBits, nullptr);
    if (hDib == nullptr)
        ReportExportNoMemory();
    return hDib;
}

bool PutBytes(FILE* file, const void* pData, size_t nBytes)
{
    return std::fwrite(pData, 1, nBytes, file) == nBytes;
}

void PutLe16(std::vector<BYTE>& out, int n)
{
    out.push_back(static_cast<BYTE>(n & 0xFF));
    out.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
}

// A GIF87a file of an indexed DIB (8 bits, biClrUsed colours, rows of
// exactly width bytes, the bottom row first).
bool WriteIndexedGif(FILE* file, const BITMAPINFOHEADER* pIndexed)
{
    const int nWidth = pIndexed->biWidth;
    const int nHeight = pIndexed->biHeight;
    const int nColors = static_cast<int>(std::min<DWORD>(pIndexed->biClrUsed, 256));
    const auto* pTable = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(pIndexed) + 40);
    const BYTE* pRows = reinterpret_cast<const BYTE*>(pTable + nColors);

    std::vector<BYTE> head{'G', 'I', 'F', '8', '7', 'a'};
    PutLe16(head, nWidth);
    PutLe16(head, nHeight);
    head.push_back(0xE7);  // a global table of 256 entries
    head.push_back(0);     // background index
    head.push_back(0);     // aspect
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD q = i < nColors ? pTable[i] : RGBQUAD{};
        head.push_back(q.rgbRed);
        head.push_back(q.rgbGreen);
        head.push_back(q.rgbBlue);
    }
    head.push_back(0x2C);  // image separator
    PutLe16(head, 0);
    PutLe16(head, 0);
    PutLe16(head, nWidth);
    PutLe16(head, nHeight);
    head.push_back(0);  // no local table, not interlaced
    head.push_back(8);  // minimum code size
    bool bOk = PutBytes(file, head.data(), head.size());
    {
        gif::Encoder encoder(file, 9);
        for (int y = nHeight - 1; y >= 0; --y)
            encoder.Add(pRows + size_t(y) * size_t(nWidth), size_t(nWidth));
        encoder.End();
        bOk = bOk && encoder.Ok();
    }
    const BYTE tail[2] = {0, 0x3B};  // the empty sub-block, the trailer
    return PutBytes(file, tail, sizeof tail) && bOk;
}

}  // namespace

BOOL CVelmoraDoc::SaveBMP(const CString& strPath, CImageExportInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    CSaveFile file;
    if (!OpenSave(file, strPath))
        return FALSE;
    CLockedDib dib(RenderPacked(*this, *pInfo, FileDepth(*pInfo)));
    const BITMAPINFOHEADER* pHeader = dib.Get();
    if (pHeader == nullptr)
        return FALSE;
    const size_t nBytes = DibTotalSize(pHeader);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;  // "BM"
    fh.bfSize = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + nBytes);
    fh.bfOffBits = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + 40 + DibTableBytes(pHeader));
    const bool bWritten = PutBytes(file.GetStream(), &fh, sizeof fh)
        && PutBytes(file.GetStream(), pHeader, nBytes);
    return FinishSave(file, strPath, bWritten) ? TRUE : FALSE;
}

BOOL CVelmoraDoc::SaveJPEG(const CString& strPath, CImageExportInfo* pInfo, int nQuality)
{
    if (pInfo == nullptr)
        return FALSE;
    // The JPEG writer makes its own save of the file; this one only finds
    // out beforehand, with its cause, whether the name takes a file.
    {
        CSaveFile probe;
        if (!OpenSave(probe, strPath))
            return FALSE;
        probe.Abort();
    }
    CLockedDib dib(RenderPacked(*this, *pInfo, 24));
    const BITMAPINFOHEADER* pHeader = dib.Get();
    if (pHeader == nullptr)
        return FALSE;
    const int nWidth = DibWidth(pHeader);
    const int nHeight = DibHeight(pHeader);
    const size_t nRowBytes = size_t(nWidth) * 3;
    std::unique_ptr<BYTE[]> pRgb(new (std::nothrow) BYTE[nRowBytes * size_t(nHeight)]);
    if (!pRgb) {
        ReportExportNoMemory();
        return FALSE;
    }
    // Top row first (the DIB's last row), red-green-blue; the DIB's rows are
    // padded to four bytes.
    BYTE* pOut = pRgb.get();
    for (int y = nHeight - 1; y >= 0; --y) {
        const BYTE* pIn = DibRow(pHeader, y);
        for (int x = 0; x < nWidth; ++x, pIn += 3, pOut += 3) {
            pOut[0] = pIn[2];
            pOut[1] = pIn[1];
            pOut[2] = pIn[0];
        }
    }
    return WriteJpegFile(strPath, pRgb.get(), nWidth, nHeight, 1, nQuality) != 0 ? TRUE : FALSE;
}

BOOL CVelmoraDoc::SaveGIF(const CString& strPath, CImageExportInfo* pInfo, CProgressSink* pProgress,
                          const COLORREF* pKeepColour)
{
    if (pInfo == nullptr)
        return FALSE;
    CSaveFile file;  // a cancel unwinds through it: no file is left
    if (!OpenSave(file, strPath))
        return FALSE;
    CDibBuffer pixels;
    std::unique_ptr<CBitmap> pBitmap(RenderToBitmap(pInfo, &pixels));
    if (!pBitmap)
        return FALSE;

    HGLOBAL hIndexed = nullptr;
    {
        std::unique_ptr<CColorQuantizer> pQuantizer(new (std::nothrow) CColorQuantizer);
        if (!pQuantizer) {
            ReportExportNoMemory();
            return FALSE;
        }
        try {
            if (pQuantizer->CreateFromPixels(pixels.bits, pixels.width, pixels.height, pProgress,
                                             pKeepColour))
                hIndexed = pQuantizer->GetIndexedDib();
        } catch (const CCancelException&) {
            // The quantiser and the bitmap go with their owners.
            throw CCancelException();
        }
    }
    pBitmap.reset();
    if (hIndexed == nullptr) {
        ReportExportNoMemory();
        return FALSE;
    }
    CLockedDib indexed(hIndexed);
    if (pProgress != nullptr) {
        try {
            pProgress->StepIt();
        } catch (const CCancelException&) {
            throw CCancelException();
        }
    }
    // The quantiser's block has unpadded rows, which a DIB check would
    // refuse: it is read by its own layout.
    const BITMAPINFOHEADER* pHeader = indexed.Raw();
    if (pHeader == nullptr
        || ::GlobalSize(hIndexed) < 40 + 4 * size_t(std::min<DWORD>(pHeader->biClrUsed, 256))
                + size_t(pHeader->biWidth) * size_t(pHeader->biHeight))
        return FALSE;
    const bool bWritten = WriteIndexedGif(file.GetStream(), pHeader);
    return FinishSave(file, strPath, bWritten) ? TRUE : FALSE;
}

BOOL CVelmoraDoc::SavePNG(const CString& strPath, CImageExportInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    CSaveFile file;
    if (!OpenSave(file, strPath))
        return FALSE;
    CLockedDib dib(RenderPacked(*this, *pInfo, FileDepth(*pInfo)));
    const BITMAPINFOHEADER* pHeader = dib.Get();
    if (pHeader == nullptr)
        return FALSE;
    const bool bWritten = WritePNGFile(pHeader, file.GetStream());
    return FinishSave(file, strPath, bWritten) ? TRUE : FALSE;
}
