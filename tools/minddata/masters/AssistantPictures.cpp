// The map assistant's pictures.
#include "tools/minddata/masters/AssistantPictures.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "tools/minddata/masters/SymbolPictures.h"

namespace minddata {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kArrowBlue = RGB(0, 0, 255);
constexpr COLORREF kTopicYellow = RGB(255, 255, 0);
constexpr COLORREF kThemeFill = RGB(255, 255, 224);
constexpr double kPi = 3.14159265358979323846;

// The forms as the masters draw them: the band's width at the theme (3, 6
// or 10 for narrow, plain and wide), curved or straight, its colour, and
// the outline of the topic box the boxed forms carry (0 none, 1 rectangle,
// 2 round, 3 cloudy, 4 star).
struct FormLook {
    int nStartWidth;
    bool bCurved;
    COLORREF colour;
    int nBox;
};

FormLook LookOfForm(int nForm)
{
    static const FormLook kLooks[] = {
        {6, true, kInk, 0},  {3, true, kInk, 0},   {10, true, kInk, 0},       {6, false, kInk, 0},
        {3, false, kInk, 0}, {10, false, kInk, 0}, {6, false, kArrowBlue, 0}, {6, false, kInk, 3},
        {6, false, kInk, 1}, {6, false, kInk, 2},  {6, false, kInk, 4},
    };
    return kLooks[nForm >= 0 && nForm < 11 ? nForm : 0];
}

void Fill(HDC hdc, COLORREF colour, const std::vector<POINT>& points)
{
    HBRUSH hBrush = CreateSolidBrush(colour);
    HPEN hPen = CreatePen(PS_SOLID, 1, colour == kTopicYellow || colour == kThemeFill ? kInk : colour);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    Polygon(hdc, points.data(), static_cast<int>(points.size()));
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hBrush);
    DeleteObject(hPen);
}

// A band from a (start width) to b (2 pixels), straight or bowed.
void DrawBand(HDC hdc, POINT a, POINT b, const FormLook& look, bool bArrowHead)
{
    constexpr int kSteps = 16;
    std::vector<POINT> upper;
    std::vector<POINT> lower;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        double x = a.x + dx * t;
        double y = a.y + dy * t;
        if (look.bCurved) {
            // Leaves the theme level, then bends to the end's height.
            y = a.y + dy * (3 * t * t - 2 * t * t * t);
        }
        const double w = (look.nStartWidth + (2.0 - look.nStartWidth) * t) / 2.0;
        upper.push_back({static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y - w))});
        lower.push_back({static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y + w))});
    }
    std::vector<POINT> outline = upper;
    if (bArrowHead) {
        const POINT end = upper.back();
        outline.push_back({end.x, end.y - 4});
        outline.push_back({end.x + 8 * (dx >= 0 ? 1 : -1), (upper.back().y + lower.back().y) / 2});
        outline.push_back({lower.back().x, lower.back().y + 4});
    }
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    Fill(hdc, look.colour, outline);
}

std::vector<POINT> Outline(const RECT& rc, int nBox)
{
    std::vector<POINT> points;
    const double cx = (rc.left + rc.right) / 2.0;
    const double cy = (rc.top + rc.bottom) / 2.0;
    const double rx = (rc.right - rc.left) / 2.0;
    const double ry = (rc.bottom - rc.top) / 2.0;
    if (nBox == 1)
        return {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    const int n = nBox == 4 ? 10 : 24;
    const double dInner = nBox == 4 ? 0.6 : nBox == 3 ? 0.92 : 1.0;
    for (int i = 0; i < n; ++i) {
        const double r = (i % 2 == 1) ? dInner : 1.0;
        const double a = 2 * kPi * i / n - kPi / 2;
        points.push_back({static_cast<LONG>(std::lround(cx + r * rx * std::cos(a))),
                          static_cast<LONG>(std::lround(cy + r * ry * std::sin(a)))});
    }
    return points;
}

// The theme in the middle, two branches to each side.
void DrawFormPreview(HDC hdc, int nForm)
{
    const FormLook look = LookOfForm(nForm);
    const int w = kFormPreviewWidth;
    const int h = kFormPreviewHeight;
    const POINT centre = {w / 2, h / 2};
    const int ends[][2] = {{w - 14, 18}, {w - 14, h - 18}, {14, 18}, {14, h - 18}};
    for (const auto& end : ends) {
        const bool bRight = end[0] > centre.x;
        const POINT a = {centre.x + (bRight ? 18 : -18), centre.y};
        POINT b = {end[0], end[1]};
        if (look.nBox != 0)
            b.x += bRight ? -22 : 22;  // the box sits at the band's end
        DrawBand(hdc, a, b, look, look.colour == kArrowBlue);
        if (look.nBox != 0) {
            const RECT box = bRight ? RECT{b.x, b.y - 9, b.x + 24, b.y + 9}
                                    : RECT{b.x - 24, b.y - 9, b.x, b.y + 9};
            Fill(hdc, kTopicYellow, Outline(box, look.nBox));
        }
    }
    const RECT theme = {centre.x - 24, centre.y - 14, centre.x + 24, centre.y + 14};
    Fill(hdc, kThemeFill, Outline(theme, 2));
}

bool WriteFile(const std::string& strPath, const std::string& bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::string FormPreviewBmp(int nForm)
{
    return PictureBmp(kFormPreviewWidth, kFormPreviewHeight, kWhite,
                      [&](HDC hdc) { DrawFormPreview(hdc, nForm); });
}

bool WriteAssistantPictures(const std::string& strFolder)
{
    for (int i = 0; i < 11; ++i) {
        if (!WriteFile(strFolder + "/mindwizform" + std::to_string(500 + i) + ".bmp", FormPreviewBmp(i)))
            return false;
    }
    return true;
}

}  // namespace minddata
