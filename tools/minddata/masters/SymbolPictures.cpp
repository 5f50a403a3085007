// The symbols' pictures.
#include "tools/minddata/masters/SymbolPictures.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/shapes/QuickSymbolCodes.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "tools/minddata/masters/MindMasters.h"

namespace minddata {

namespace {

// Draws the symbols' marks with GDI and turns them into the bytes of .bmp files. PictureBmp and
// SymbolStripBmp follow the same path: Render draws into an off-screen bitmap and returns plain
// pixels, Rows24 packs them into file rows, and the headers go in front once the size of the rows
// is known. LookOfSymbol picks a colour and label and DrawMark paints them; the grey strip is the
// coloured one passed through Grey before packing. No state is kept between calls.
constexpr COLORREF kMaskColour = RGB(192, 192, 192);

// Pixels 0x00RRGGBB, top row first.
using Pixels = std::vector<uint32_t>;

// Draws into a fresh w x h picture filled with the background.
template <typename Draw>
Pixels Render(int w, int h, COLORREF background, Draw draw)
{
    Pixels pixels(static_cast<size_t>(w * h));
    HDC hdc = CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateBitmap(w, h, 1, 32, nullptr);
    {
        // The inner block ends the selection before DeleteDC, so the bitmap belongs to no DC when
        // GetBitmapBits reads it.
        CGdiSelectGuard selection(hdc, picture.GetSafeHandle());
        const RECT all = {0, 0, w, h};
        HBRUSH hBrush = CreateSolidBrush(background);
        FillRect(hdc, &all, hBrush);
        DeleteObject(hBrush);
        draw(hdc);
    }
    DeleteDC(hdc);
    GetBitmapBits(picture, static_cast<LONG>(pixels.size() * 4), pixels.data());
    // The fourth byte of a 32-bit pixel holds no colour; clearing it lets Grey test for the mask
    // with a plain comparison.
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

void Put16(std::string& out, uint32_t n)
{
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>((n >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t n)
{
    Put16(out, n & 0xFFFF);
    Put16(out, n >> 16);
}

// A BITMAPINFOHEADER of the size and bit count.
void PutInfoHeader(std::string& out, int w, int h, int nBits)
{
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(nBits));
    // Compression 0 means plain rows, for which the format also accepts an image size of 0; the
    // other zeros leave resolution and colour counts unspecified.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
}

// The rows bottom-up, 24 bits a pixel, each row padded to 4 bytes.
std::string Rows24(const Pixels& pixels, int w, int h)
{
    std::string rows;
    for (int y = h - 1; y >= 0; --y) {
        size_t nRow = 0;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y * w + x)];
            rows += static_cast<char>(p & 0xFF);
            rows += static_cast<char>((p >> 8) & 0xFF);
            rows += static_cast<char>((p >> 16) & 0xFF);
            nRow += 3;
        }
        // nRow counts bytes: 18 pixels give 54, so two zeros follow to reach 56, while a strip row
        // of 46 x 18 pixels gives 2484 and needs none.
        for (; nRow % 4 != 0; ++nRow)
            rows += '\0';
    }
    return rows;
}

uint32_t Grey(uint32_t p)
{
    // The background must keep the exact mask colour in the grey strip too. A COLORREF has red and
    // blue the other way round from these pixels, but the mask's three channels are equal, so the
    // comparison holds.
    if (p == kMaskColour)
        return p;
    const uint32_t r = (p >> 16) & 0xFF;
    const uint32_t g = (p >> 8) & 0xFF;
    const uint32_t b = p & 0xFF;
    // Lighter than the luminance, so that the disabled marks recede.
    const uint32_t l = (r * 30 + g * 59 + b * 11) / 100;
    // The result lies between 128 and 255: the red 210, 40, 40 has l = 91 and becomes 173.
    const uint32_t v = 128 + l / 2;
    return (v << 16) | (v << 8) | v;
}

}  // namespace

bool WriteFileBytes(const std::string& strPath, const std::string& bytes)
{
    // If the file cannot be opened the stream is already in its failed state, so the write does
    // nothing and the result is false.
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

SymbolLook LookOfSymbol(int nIndex)
{
    // The other symbols' labels: a sign where one says it, else the name's
    // first letter.
    static constexpr const char* kLabels[kQuickSymbolCount] = {
        ":)", "?", "i", "!", "V", "X", "*", "F", "1", "2", "3", "!!", "T", "$", "P", "M",
        "A",  "G", "H", "K", "L", "B", "O", "+", "-", ">", "<", "Y",  "N", "C", "i", "S",
        "P",  "S", "R", "!", "G", "1", "2", "3", "4", "5", "6", "7",  "8", "9"};
    static constexpr COLORREF kColours[] = {RGB(40, 80, 200), RGB(200, 140, 20), RGB(120, 60, 170),
                                            RGB(20, 140, 160), RGB(170, 90, 50)};
    // An index outside the table gets the look of symbol 0 rather than reading past the labels.
    const int n = nIndex >= 0 && nIndex < kQuickSymbolCount ? nIndex : 0;
    if (n >= 8 && n <= 10)
        return {RGB(210, 40, 40), kLabels[n]};
    if (n >= 37)
        return {RGB(40, 150, 60), kLabels[n]};
    // The remaining symbols cycle through the five colours by index, so n = 11 takes entry 1.
    return {kColours[n % std::size(kColours)], kLabels[n]};
}

void DrawMark(HDC hdc, const RECT& rc, COLORREF colour, const char* pszLabel, bool bBox)
{
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const int nInset = w / 14 + 1;
    HBRUSH hBrush = CreateSolidBrush(colour);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    if (bBox)
        Rectangle(hdc, rc.left + nInset, rc.top + h / 4, rc.right - nInset, rc.bottom - h / 4);
    else
        Ellipse(hdc, rc.left + nInset, rc.top + nInset, rc.right - nInset, rc.bottom - nInset);
    // The brush has to leave the DC before it is deleted, because GDI does not delete a selected
    // object; the font below follows the same order.
    SelectObject(hdc, hOldBrush);
    DeleteObject(hBrush);
    if (pszLabel != nullptr && *pszLabel != '\0') {
        // A negative height asks for the character height without internal leading; an 18-pixel
        // cell gives -6.
        HFONT hFont = CreateFont(-(h * 11 / 29), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        HGDIOBJ hOldFont = SelectObject(hdc, hFont);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 255, 255));
        RECT text = rc;
        DrawText(hdc, pszLabel, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(hdc, hOldFont);
        DeleteObject(hFont);
    }
}

std::string PictureBmp(int w, int h, COLORREF background, const std::function<void(HDC)>& draw)
{
    const Pixels pixels = Render(w, h, background, draw);
    const std::string rows = Rows24(pixels, w, h);
    std::string bytes = "BM";
    // The file size counts both headers: an 18 x 18 picture has 18 rows of 56 bytes, so 1008 + 54
    // = 1062.
    Put32(bytes, static_cast<uint32_t>(14 + 40 + rows.size()));
    Put32(bytes, 0);
    Put32(bytes, 14 + 40);
    PutInfoHeader(bytes, w, h, 24);
    return bytes + rows;
}

std::string SymbolStripBmp(bool bGrey)
{
    const int n = kStripImageSize;
    const int w = n * kQuickSymbolCount;
    Pixels pixels = Render(w, n, kMaskColour, [&](HDC hdc) {
        for (int i = 0; i < kQuickSymbolCount; ++i) {
            const SymbolLook look = LookOfSymbol(i);
            const RECT cell = {i * n, 0, (i + 1) * n, n};
            DrawMark(hdc, cell, look.colour, look.pszLabel, false);
        }
    });
    if (bGrey)
        for (uint32_t& p : pixels)
            p = Grey(p);
    const std::string rows = Rows24(pixels, w, n);
    std::string bytes = "BM";
    Put32(bytes, static_cast<uint32_t>(14 + 40 + rows.size()));
    Put32(bytes, 0);
    Put32(bytes, 14 + 40);
    PutInfoHeader(bytes, w, n, 24);
    return bytes + rows;
}

bool WriteSymbolPictures(const std::string& strFolder)
{
    // The second strip is not attempted when the first one fails.
    return WriteFileBytes(strFolder + "/symbols304.bmp", SymbolStripBmp(false))
        && WriteFileBytes(strFolder + "/symbols422.bmp", SymbolStripBmp(true));
}

}  // namespace minddata
