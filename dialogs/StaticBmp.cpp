// The picture preview control: the type of a path, the fitting rules, and
// painting each kind of picture file through the engine's readers (BMP,
// JPEG and GIF image files, PNG into a packed DIB) and the metafile player
// (EMF, and WMF with or without its placeable header).
#include "dialogs/StaticBmp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/BitmapUtil.h"
#include "engine/render/ImageExtension.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImageFileIO.h"
#include "engine/render/PngFile.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "resources/PellomarIds.h"

namespace {

// The extensions in the order they are tried, with their type bits.
struct ExtensionType {
    const char* ext;
    int nType;
};
const ExtensionType kExtensions[] = {
    {"bmp", CStaticBmp::typeBmp},  {"jpg", CStaticBmp::typeJpeg},  {"gif", CStaticBmp::typeGif},
    {"emf", CStaticBmp::typeEmf},  {"wmf", CStaticBmp::typeWmf},   {"png", CStaticBmp::typePng},
    {"tif", CStaticBmp::typeTiff}, {"tiff", CStaticBmp::typeTiff}, {"tga", CStaticBmp::typeTga},
};

// A Windows metafile file may start with this "placeable" header of 22
// bytes: the key, a handle word, the bounding box (four 16-bit values), the
// units per inch, a reserved double word and a checksum.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kMetaHeaderBytes = 18;
// Larger metafiles are not previewed (the player takes no more either).
constexpr long kMaxMetafileFileBytes = long(256) << 20;

uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int16_t Le16s(const BYTE* p)
{
    return int16_t(uint16_t(p[0] | p[1] << 8));
}

// Copies hBitmap into rcClient of pDC by the fitting rules.
void DrawFitted(CDC* pDC, HBITMAP hBitmap, const CRect& rcClient)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof bm, &bm) == 0 || bm.bmWidth <= 0
        || bm.bmHeight <= 0)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CGdiSelectGuard select(memDC.GetSafeHdc(), hBitmap);
    bool bStretch = false;
    const CRect rc = CStaticBmp::FitBitmap(bm.bmWidth, bm.bmHeight, rcClient, bStretch);
    if (!bStretch) {
        pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
        return;
    }
    const int nOldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    pDC->SetStretchBltMode(nOldMode);
}

// The image file's picture as a screen bitmap, drawn fitted.
void DrawImageFile(CDC* pDC, const CString& strPath, int nImageType, const CRect& rcClient)
{
    CImageFile image(strPath, nImageType);
    if (!image.IsValid())
        return;
    std::unique_ptr<CBitmap> pBitmap(image.CreateBitmap());
    if (pBitmap)
        DrawFitted(pDC, static_cast<HBITMAP>(*pBitmap), rcClient);
}

// A .bmp file: it must start with "BM"; the checked reader then takes the
// pixels from the header's offset.
void DrawBmp(CDC* pDC, const CString& strPath, const CRect& rcClient)
{
    char magic[2] = {};
    {
        imagefile::ReadStream in(strPath);
        if (in.Get() == nullptr || std::fread(magic, 1, 2, in.Get()) != 2 || magic[0] != 'B'
            || magic[1] != 'M')
            return;
    }
    DrawImageFile(pDC, strPath, IMAGETYPE_BMP, rcClient);
}

void DrawPng(CDC* pDC, const CString& strPath, const CRect& rcClient)
{
    imagefile::ReadStream in(strPath);
    if (in.Get() == nullptr)
        return;
    BITMAPINFOHEADER* pDib = ReadPNGFile(in.Get());
    if (pDib == nullptr)
        return;
    HGLOBAL hDib = GlobalHandle(pDib);
    HBITMAP hBitmap = DIBToPicture(hDib);
    GlobalFree(hDib);
    if (hBitmap == nullptr)
        return;
    DrawFitted(pDC, hBitmap, rcClient);
    ::DeleteObject(hBitmap);
}

// The screen's pixels per hundredth of a millimetre, as a fraction.
struct ScreenScale {
    int nPixelsX = 0, nHundredthsX = 1;
    int nPixelsY = 0, nHundredthsY = 1;
};

ScreenScale GetScreenScale()
{
    ScreenScale s;
    HDC hdc = ::GetScreenDC();
    if (hdc == nullptr)
        return s;
    s.nPixelsX = ::GetDeviceCaps(hdc, HORZRES);
    s.nPixelsY = ::GetDeviceCaps(hdc, VERTRES);
    s.nHundredthsX = std::max(1, ::GetDeviceCaps(hdc, HORZSIZE) * 100);
    s.nHundredthsY = std::max(1, ::GetDeviceCaps(hdc, VERTSIZE) * 100);
    ::DeleteDC(hdc);
    return s;
}

void DrawEmf(CDC* pDC, const CString& strPath, const CRect& rcClient)
{
    HENHMETAFILE hemf = ::GetEnhMetaFile(strPath);
    if (hemf == nullptr)
        return;
    ENHMETAHEADER header{};
    if (::GetEnhMetaFileHeader(hemf, sizeof header, &header) != 0) {
        const ScreenScale s = GetScreenScale();
        const RECT& f = header.rclFrame;
        const CRect rcPicture(int(int64_t(f.left) * s.nPixelsX / s.nHundredthsX),
                              int(int64_t(f.top) * s.nPixelsY / s.nHundredthsY),
                              int(int64_t(f.right) * s.nPixelsX / s.nHundredthsX),
                              int(int64_t(f.bottom) * s.nPixelsY / s.nHundredthsY));
        const CRect rc = CStaticBmp::FitMetafile(rcPicture, rcClient);
        ::PlayEnhMetaFile(pDC->GetSafeHdc(), hemf, &rc);
    }
    ::DeleteEnhMetaFile(hemf);
}

// A .wmf file, with or without the placeable header. Only the bytes the
// file holds are handed to the converter, which refuses a metafile whose
// header announces more.
void DrawWmf(CDC* pDC, const CString& strPath, const CRect& rcClient)
{
    imagefile::ReadStream in(strPath);
    if (in.Get() == nullptr)
        return;
    const long nSize = imagefile::RemainingBytes(in.Get());
    if (nSize < long(kMetaHeaderBytes) || nSize > kMaxMetafileFileBytes)
        return;
    std::vector<BYTE> bytes(static_cast<size_t>(nSize));
    if (std::fread(bytes.data(), 1, bytes.size(), in.Get()) != bytes.size())
        return;

    size_t nStart = 0;
    CRect rcPicture(0, 0, 0, 0);
    if (Le32(bytes.data()) == kPlaceableKey) {
        if (bytes.size() < kPlaceableBytes + kMetaHeaderBytes)
            return;
        const BYTE* box = bytes.data() + 6;
        rcPicture.SetRect(Le16s(box), Le16s(box + 2), Le16s(box + 4), Le16s(box + 6));
        nStart = kPlaceableBytes;
    }
    const BYTE* pMeta = bytes.data() + nStart;
    const unsigned nType = unsigned(pMeta[0] | pMeta[1] << 8);
    if (nType != 1 && nType != 2)
        return;
    const size_t nAnnounced = size_t(Le32(pMeta + 6)) * 2;
    const size_t nGiven = std::min(nAnnounced, bytes.size() - nStart);
    HENHMETAFILE hemf = ::SetWinMetaFileBits(UINT(nGiven), pMeta, nullptr, nullptr);
    if (hemf == nullptr)
        return;  // refused: the face stays
    const CRect rc = CStaticBmp::FitMetafile(rcPicture, rcClient);
    ::PlayEnhMetaFile(pDC->GetSafeHdc(), hemf, &rc);
    ::DeleteEnhMetaFile(hemf);
}

}  // namespace

BEGIN_MESSAGE_MAP(CStaticBmp, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CStaticBmp::~CStaticBmp()
{
    delete m_pBitmap;
}

void CStaticBmp::SetBitmap(CBitmap* pBitmap)
{
    if (pBitmap == m_pBitmap)
        return;
    delete m_pBitmap;
    m_pBitmap = pBitmap;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CStaticBmp::SetPath(const CString& strPath, int nFileType)
{
    m_strPath = strPath;
    m_nFileType = nFileType;
}

int CStaticBmp::TypeFromPath(const CString& strPath, int nTypeMask)
{
    LPCTSTR ext = FindExtension(strPath);
    if (ext == nullptr)
        return 0;
    CString strExt(ext);
    strExt.MakeLower();
    for (const ExtensionType& e : kExtensions) {
        if (strExt == e.ext && (nTypeMask & e.nType) != 0)
            return e.nType;
    }
    return 0;
}

CRect CStaticBmp::FitBitmap(int w, int h, const CRect& rcClient, bool& bStretch)
{
    const int W = rcClient.Width(), H = rcClient.Height();
    bStretch = false;
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return CRect(rcClient.left, rcClient.top, rcClient.left, rcClient.top);
    if (w < W && h < H) {
        const int x = rcClient.left + (W - w) / 2, y = rcClient.top + (H - h) / 2;
        return CRect(x, y, x + w, y + h);
    }
    bStretch = true;
    // W / w >= H / h, compared without division.
    if (int64_t(W) * h >= int64_t(H) * w) {
        const int nWidth = int(int64_t(H) * w / h);
        const int x = rcClient.left + (W - nWidth) / 2;
        return CRect(x, rcClient.top, x + nWidth, rcClient.top + H);
    }
    const int nHeight = int(int64_t(W) * h / w);
    const int y = rcClient.top + (H - nHeight) / 2;
    return CRect(rcClient.left, y, rcClient.left + W, y + nHeight);
}

CRect CStaticBmp::FitMetafile(const CRect& rcPicture, const CRect& rcClient)
{
    CRect rcInset = rcClient;
    rcInset.DeflateRect(1, 1);
    const double pw = rcPicture.Width(), ph = rcPicture.Height();
    const double cw = rcInset.Width(), ch = rcInset.Height();
    if (pw == 0 || ph == 0 || cw == 0 || ch == 0)
        return rcInset;
    const double ratio = std::max(pw / cw, ph / ch);
    const int w = int(pw / ratio), h = int(ph / ratio);
    const int x = rcInset.left + (rcInset.Width() - w) / 2;
    const int y = rcInset.top + (rcInset.Height() - h) / 2;
    return CRect(x, y, x + w, y + h);
}

void CStaticBmp::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rc;
        GetClientRect(&rc);
        Paint(&dc, rc);
        dc.Detach();
    }
    EndPaint(m_hWnd, &ps);
}

void CStaticBmp::Paint(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(&rcClient, GetSysColor(COLOR_BTNFACE));
    if (!m_bShow)
        return;
    if (m_strPath.IsEmpty()) {
        if (m_pBitmap != nullptr)
            DrawFitted(pDC, static_cast<HBITMAP>(*m_pBitmap), rcClient);
        return;
    }
    CDCSaveGuard save(*pDC);
    PaintFile(pDC, rcClient);
}

void CStaticBmp::PaintFile(CDC* pDC, const CRect& rcClient)
{
    switch (m_nFileType) {
    case 0: {
        CString strText;
        strText.LoadString(IDS_PREVIEW_NOT_AVAILABLE);
        const CDCSelectGuard font(*pDC, GetFont());  // none: the DC's font
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
        CRect rc = rcClient;
        pDC->DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    case typeBmp:
        DrawBmp(pDC, m_strPath, rcClient);
        break;
    case typeJpeg:
        DrawImageFile(pDC, m_strPath, IMAGETYPE_JPEG, rcClient);
        break;
    case typeGif:
        DrawImageFile(pDC, m_strPath, IMAGETYPE_GIF, rcClient);
        break;
    case typeEmf:
        DrawEmf(pDC, m_strPath, rcClient);
        break;
    case typeWmf:
        DrawWmf(pDC, m_strPath, rcClient);
        break;
    case typePng:
        DrawPng(pDC, m_strPath, rcClient);
        break;
    default:
        break;  // TIFF, Targa and anything else: the face alone
    }
}
