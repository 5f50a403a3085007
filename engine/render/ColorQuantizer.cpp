// The colour quantiser: a one-bit-per-colour set of the colours present,
// the first 256 distinct colours kept as they are, and a median cut of the
// occupied colour values into at most 256 boxes (eight levels of halving)
// when there are more.
#include "engine/render/ColorQuantizer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/render/ImageFile.h"
#include "engine/render/ProgressSink.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiDib.h"

namespace {

// Reduces a picture by collecting its distinct colours, settling on at most 256 boxes, and then
// mapping each pixel to a box number. Both Create methods reset the state, feed the pixels to
// AddColor, let Reduce fill m_boxes and have BuildIndexedDib write header, palette and indices
// into m_result, which GetIndexedDib copies out. The steps share m_colors and m_boxes, so their
// order matters: SplitBox reorders the colour list while it cuts. WriteBitmapAsGif runs the whole
// path for a bitmap and hands the result to an image object for saving.
constexpr size_t kColorSetBytes = size_t(1) << 21;  // 2^24 bits
constexpr int kBlue = 0, kGreen = 1, kRed = 2;
constexpr int kMaxDepth = 8;  // 2^8 leaves at most

DWORD PackColor(int blue, int green, int red)
{
    return (DWORD(red) << 16) | (DWORD(green) << 8) | DWORD(blue);
}

// The axis number is also the byte number: axis 2 of 0x00102030 shifts by 16 and gives red 0x10.
int Component(DWORD color, int axis)
{
    return int((color >> (8 * axis)) & 0xFF);
}

}  // namespace

// A failed allocation leaves the set null instead of throwing; both Create methods test for that
// first and return FALSE.
CColorQuantizer::CColorQuantizer()
    : m_pColorSet(new (std::nothrow) uint8_t[kColorSetBytes])
{
}

CColorQuantizer::~CColorQuantizer() = default;

void CColorQuantizer::Step()
{
    if (m_pProgress)
        m_pProgress->StepIt();
}

// The reserved colour is kept as a pointer and read only in BuildIndexedDib, so it must stay valid
// until the Create call returns.
void CColorQuantizer::Reset(CProgressSink* pProgress, const COLORREF* pReserved)
{
    m_pProgress = pProgress;
    Step();
    std::memset(m_pColorSet.get(), 0, kColorSetBytes);
    m_colors.clear();
    Step();
    // The old entries of m_boxes may stay, because only those below m_nBoxes are read.
    m_nBoxes = 0;
    m_nDistinct = 0;
    m_pReserved = pReserved;
    m_result.clear();
}

BOOL CColorQuantizer::CreateFromBitmap(HBITMAP hBitmap, CProgressSink* pProgress)
{
    if (!m_pColorSet)
        return FALSE;
    Reset(pProgress, nullptr);
    BITMAP bm{};
    if (!hBitmap || GetObject(hBitmap, sizeof bm, &bm) != int(sizeof bm) || bm.bmWidth <= 0
        || bm.bmHeight <= 0)
        return FALSE;
    std::vector<DWORD> pixels;
    try {
        pixels.resize(size_t(bm.bmWidth) * size_t(bm.bmHeight));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A positive height asks for the bottom row first. At 32 bits a row needs no padding, so the
    // lines fill the width × height buffer exactly.
    bi.bmiHeader.biHeight = bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC hdc = GetScreenDC();
    int lines = GetDIBits(hdc, hBitmap, 0, UINT(bm.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS);
    DeleteDC(hdc);
    if (lines != bm.bmHeight)
        return FALSE;
    Step();
    try {
        // Pixels are taken from the last to the first, so in a picture of few colours the last
        // pixel's colour gets palette index 0. The mask drops the top byte, which is not part of
        // the colour.
        for (size_t i = pixels.size(); i-- > 0;)
            AddColor(pixels[i] & 0x00FFFFFF);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    Step();
    Reduce();
    Step();
    return BuildIndexedDib(bm.bmWidth, bm.bmHeight, pixels.data());
}

BOOL CColorQuantizer::CreateFromPixels(const DWORD* pPixels, int nWidth, int nHeight,
                                       CProgressSink* pProgress, const COLORREF* pReserved)
{
    if (!m_pColorSet)
        return FALSE;
    Reset(pProgress, pReserved);
    Step();
    if (!pPixels || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const size_t count = size_t(nWidth) * size_t(nHeight);
    try {
        for (size_t i = count; i-- > 0;)
            AddColor(pPixels[i] & 0x00FFFFFF);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    Step();
    Reduce();
    Step();
    return BuildIndexedDib(nWidth, nHeight, pPixels);
}

BOOL CColorQuantizer::TestAndSetColor(int blue, int green, int red)
{
    // Each blue value owns 8192 bytes and each green value 32 of them, one bit per red value. Blue
    // 1, green 2, red 10 gives byte 8192 + 64 + 1 = 8257 and bit 2.
    size_t byte = size_t(blue) * 8192 + size_t(green) * 32 + size_t(red) / 8;
    uint8_t bit = uint8_t(1u << (red & 7));
    if (m_pColorSet[byte] & bit)
        return FALSE;
    m_pColorSet[byte] |= bit;
    return TRUE;
}

void CColorQuantizer::AddColor(DWORD color)
{
    int blue = Component(color, kBlue), green = Component(color, kGreen), red = Component(color, kRed);
    if (!TestAndSetColor(blue, green, red))
        return;
    // Each of the first 256 colours is also stored as a box with equal corners, ready for Reduce
    // to use as it is. From the 257th on only the list and the count grow.
    if (m_nDistinct < 256)
        m_boxes[m_nDistinct] = Box{color, color};
    ++m_nDistinct;
    m_colors.push_back(color);
}

void CColorQuantizer::Reduce()
{
    if (m_nDistinct <= 256) {
        // The boxes are the colours themselves, in the order met.
        m_nBoxes = m_nDistinct;
        return;
    }
    // The one-colour boxes stored by AddColor are given up here and overwritten by the leaves of
    // the cut.
    m_nBoxes = 0;
    SplitBox(0, m_colors.size(), 0, m_nDistinct);
}

// Works by recursion: measures the range's colours, then either records a leaf box or partitions
// the range in two and cuts each part. Only the top call passes a real count; the deeper ones pass
// 0, so they end by depth or by a single colour.
void CColorQuantizer::SplitBox(size_t first, size_t last, int depth, int count)
{
    // The box shrunk to its colours: on each axis, from the lowest value
    // present to the highest, and which values are present in between.
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    bool present[3][256] = {};
    for (size_t i = first; i < last; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            const int v = Component(m_colors[i], axis);
            lo[axis] = std::min(lo[axis], v);
            hi[axis] = std::max(hi[axis], v);
            present[axis][v] = true;
        }

    // Leaves are numbered as the recursion reaches them, the lower part of a cut before the upper.
    // The stored corners are the shrunk ones, so gaps between boxes hold no colour of the picture.
    auto leaf = [&] {
        if (m_nBoxes >= 256)
            return;
        m_boxes[m_nBoxes].low = PackColor(lo[kBlue], lo[kGreen], lo[kRed]);
        m_boxes[m_nBoxes].high = PackColor(hi[kBlue], hi[kGreen], hi[kRed]);
        ++m_nBoxes;
    };
    if (depth == kMaxDepth || (lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]) || count == 1) {
        leaf();
        return;
    }

    // Lists the values present on each axis in ascending order, as ChooseSplit needs. Distinct
    // values are counted, not pixels, so a frequent colour has no more weight than a rare one.
    int occupied[3][256], occCount[3] = {0, 0, 0};
    for (int axis = 0; axis < 3; ++axis)
        for (int v = lo[axis]; v <= hi[axis]; ++v)
            if (present[axis][v])
                occupied[axis][occCount[axis]++] = v;
    ++depth;

    const int axis = ChooseAxis(occCount[kBlue], occCount[kGreen], occCount[kRed]);
    if (occCount[axis] < 2) {
        leaf();
        return;
    }
    const int lowEnd = occupied[axis][ChooseSplit(occupied[axis], occCount[axis])];
    // The split value is below the highest one present, so both parts get at least one colour.
    // Only this range is reordered, which leaves the ranges of other boxes intact.
    auto middle = std::partition(m_colors.begin() + std::ptrdiff_t(first),
                                 m_colors.begin() + std::ptrdiff_t(last),
                                 [&](DWORD c) { return Component(c, axis) <= lowEnd; });
    const size_t split = size_t(middle - m_colors.begin());
    SplitBox(first, split, depth, 0);
    SplitBox(split, last, depth, 0);
}

int CColorQuantizer::ChooseAxis(int nBlue, int nGreen, int nRed)
{
    // Blue loses every tie and green wins over red: counts 5, 5, 5 give green, and 7, 3, 7 give
    // red. The axis chosen never has fewer values than another.
    if (nBlue > nGreen && nBlue > nRed)
        return kBlue;
    return nRed > nGreen ? kRed : kGreen;
}

int CColorQuantizer::ChooseSplit(const int* pList, int n)
{
    if (n < 3)
        return 0;
    if (n % 2 == 0)
        return n / 2 - 1;
    // For 10, 20, 100 the gaps are 10 and 80, so index 1 is returned and 20 stays in the lower
    // part. For 10, 90, 100 they are 80 and 10, so index 0 puts 90 in the upper part. Equal gaps
    // keep the middle value low.
    int h = n / 2;
    // The middle value goes to the side it lies nearer.
    return (pList[h] - pList[h - 1]) > (pList[h + 1] - pList[h]) ? h - 1 : h;
}

BOOL CColorQuantizer::BuildIndexedDib(int nWidth, int nHeight, const DWORD* pPixels)
{
    const size_t count = size_t(nWidth) * size_t(nHeight);
    const size_t tableBytes = 4 * size_t(m_nBoxes);
    try {
        m_result.assign(sizeof(BITMAPINFOHEADER) + tableBytes + count, 0);
    } catch (const std::bad_alloc&) {
        m_result.clear();
        return FALSE;
    }
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = nWidth;
    h.biHeight = nHeight;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    // The palette has just as many entries as there are boxes, so a reader needs this count to
    // find where the index bytes start.
    h.biClrUsed = DWORD(m_nBoxes);
    std::memcpy(m_result.data(), &h, sizeof h);

    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(m_result.data() + sizeof h);
    for (int k = 0; k < m_nBoxes; ++k) {
        const Box& box = m_boxes[k];
        int rgb[3];
        bool reserved = m_pReserved != nullptr;
        // Taken apart in the order blue, green, red to match the axis numbers; a COLORREF holds
        // red in its low byte, unlike the pixels.
        const int want[3] = {m_pReserved ? GetBValue(*m_pReserved) : 0,
                             m_pReserved ? GetGValue(*m_pReserved) : 0,
                             m_pReserved ? GetRValue(*m_pReserved) : 0};
        for (int axis = 0; axis < 3; ++axis) {
            int lo = Component(box.low, axis), hi = Component(box.high, axis);
            // The entry is the middle of the box, rounded down: 10 and 21 give 15. A box of one
            // colour gives that colour exactly.
            rgb[axis] = (lo + hi) / 2;
            // One axis outside the box is enough to rule the reserved colour out for this entry.
            if (want[axis] < lo || want[axis] > hi)
                reserved = false;
        }
        if (reserved)
            std::memcpy(rgb, want, sizeof rgb);
        table[k] = RGBQUAD{BYTE(rgb[kBlue]), BYTE(rgb[kGreen]), BYTE(rgb[kRed]), 0};
    }

    // Later boxes are searched first. Pixels that lie in no box (none do
    // after a split) take index 0.
    BYTE* out = m_result.data() + sizeof h + tableBytes;
    DWORD lastColor = 0;
    BYTE lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < count; ++i) {
        DWORD c = pPixels[i] & 0x00FFFFFF;
        // The box search is repeated only when the colour changes, so runs of equal pixels cost
        // one search. The flag is needed because black, 0, is also the starting value of
        // lastColor.
        if (!haveLast || c != lastColor) {
            int b = Component(c, kBlue), g = Component(c, kGreen), r = Component(c, kRed);
            lastIndex = 0;
            for (int k = m_nBoxes - 1; k >= 0; --k) {
                const Box& box = m_boxes[k];
                if (b >= Component(box.low, kBlue) && b <= Component(box.high, kBlue)
                    && g >= Component(box.low, kGreen) && g <= Component(box.high, kGreen)
                    && r >= Component(box.low, kRed) && r <= Component(box.high, kRed)) {
                    lastIndex = BYTE(k);
                    break;
                }
            }
            lastColor = c;
            haveLast = true;
        }
        out[i] = lastIndex;
    }
    return TRUE;
}

HGLOBAL CColorQuantizer::GetIndexedDib() const
{
    if (m_result.empty())
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, m_result.size());
    if (!h)
        return nullptr;
    void* p = GlobalLock(h);
    std::memcpy(p, m_result.data(), m_result.size());
    GlobalUnlock(h);
    return h;
}

BOOL WriteBitmapAsGif(LPCTSTR path, HBITMAP hBitmap, CProgressSink* pProgress)
{
    HGLOBAL hIndexed = nullptr;
    {
        // The scope ends the quantiser's life, and with it the colour set, before the image is
        // built; the block from GetIndexedDib is a separate copy.
        auto quantizer = std::make_unique<CColorQuantizer>();
        try {
            if (!quantizer->CreateFromBitmap(hBitmap, pProgress))
                return FALSE;
        } catch (const CCancelException&) {
            // The quantiser is half built: free it before passing the
            // cancel on.
            quantizer.reset();
            throw CCancelException();
        }
        hIndexed = quantizer->GetIndexedDib();
    }
    if (!hIndexed)
        return FALSE;
    const auto* dib = static_cast<const BYTE*>(GlobalLock(hIndexed));
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    const int width = h.biWidth, height = h.biHeight, colors = int(h.biClrUsed);
    const auto* table = reinterpret_cast<const RGBQUAD*>(dib + sizeof h);
    const BYTE* indices = dib + sizeof h + 4 * size_t(colors);

    CImageFile image;
    BOOL written = FALSE;
    const int rowBytes = image.Create(width, height, 8, -1);
    if (rowBytes > 0 && image.GetBits()) {
        BYTE* rows = image.GetBits();
        // Rows are copied one at a time because the image's row length may exceed the width, while
        // the index rows have no padding.
        for (int y = 0; y < height; ++y)
            std::memcpy(rows + size_t(y) * size_t(rowBytes), indices + size_t(y) * size_t(width),
                        size_t(width));
        // The palette is turned from the DIB's blue, green, red order into red, green, blue
        // triples.
        BYTE triples[3 * 256];
        for (int i = 0; i < colors; ++i) {
            triples[3 * i] = table[i].rgbRed;
            triples[3 * i + 1] = table[i].rgbGreen;
            triples[3 * i + 2] = table[i].rgbBlue;
        }
        image.imagePalette(colors, triples);
        written = image.SaveAs(path, IMAGETYPE_UNKNOWN) ? TRUE : FALSE;
    }
    // The table and index pointers lead into this block, so it is unlocked and freed only after
    // the image has been saved.
    GlobalUnlock(hIndexed);
    GlobalFree(hIndexed);
    return written;
}
