// The rich-edit control's pixels, antialiasing off: its runs against the
// same text drawn with ExtTextOut in the same fonts, indents and alignment,
// the background, the selection and the composition, against pictures the
// test draws itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/SystemValues.h"
#include "tests/support/PixelCanvas.h"

using namespace platform::richedit;
using pixeltest::PixelCanvas;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 60;
// The rectangle lies inside the canvas, so comparing whole canvases also covers the margin around
// it: 8 pixels on the left, 10 on the right, 4 above and below.
constexpr RECT kFormat{8, 4, 190, 56};

// One run of text in one format. Both sides of a comparison are built from it: FormatOf turns it
// into the control's format, FontOf into the GDI font.
struct Piece {
    std::string text;
    const char* pszFace;
    LONG yHeight;  // twips
    DWORD dwEffects;
    COLORREF cr;
};

CharFormat FormatOf(const Piece& piece)
{
    CharFormat format;
    format.strFace = piece.pszFace;
    format.yHeight = piece.yHeight;
    format.dwEffects = piece.dwEffects;
    format.crTextColor = piece.cr;
    return format;
}

HFONT FontOf(HDC hdc, const Piece& piece)
{
    // 1440 twips make an inch, and the negative height asks for the character height rather than
    // the cell height. At 96 dpi, 200 twips give 200 * 96 / 1440 = 13, so the font is created with
    // -13.
    return CreateFont(-(piece.yHeight * GetDeviceCaps(hdc, LOGPIXELSY) / 1440), 0, 0, 0,
                      (piece.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL, (piece.dwEffects & CFE_ITALIC) != 0,
                      (piece.dwEffects & CFE_UNDERLINE) != 0, (piece.dwEffects & CFE_STRIKEOUT) != 0, 0, 0, 0,
                      0, 0, piece.pszFace);
}

// Draws pieces on one line from x the way a reader expects them: on one
// baseline under the tallest, each after the one before. Returns the end x.
int DrawLine(HDC hdc, int x, int y, const std::vector<Piece>& pieces)
{
    int nAscent = 0;
    // The tallest ascent must be known before anything is drawn, because a later piece may push
    // the baseline of the earlier ones down. Hence two passes over the pieces.
    for (const Piece& piece : pieces) {
        HFONT hFont = FontOf(hdc, piece);
        HGDIOBJ hOld = SelectObject(hdc, hFont);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        nAscent = std::max(nAscent, static_cast<int>(tm.tmAscent));
        // The font has to leave the DC before it is deleted; GDI does not delete an object that is
        // still selected.
        SelectObject(hdc, hOld);
        DeleteObject(hFont);
    }
    // Opaque text would paint its cells over what is already there, such as the highlight that the
    // selection test fills first.
    SetBkMode(hdc, TRANSPARENT);
    for (const Piece& piece : pieces) {
        HFONT hFont = FontOf(hdc, piece);
        HGDIOBJ hOld = SelectObject(hdc, hFont);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        SetTextColor(hdc, piece.cr);
        // ExtTextOut places the top of the cell, so a smaller font starts lower. With ascents of
        // 19 and 12, the second piece starts 7 pixels further down and both baselines meet at y +
        // 19.
        ExtTextOut(hdc, x, y + nAscent - tm.tmAscent, 0, nullptr, piece.text.data(),
                   static_cast<UINT>(piece.text.size()), nullptr);
        SIZE size{};
        GetTextExtentPoint32(hdc, piece.text.data(), static_cast<int>(piece.text.size()), &size);
        x += size.cx;
        SelectObject(hdc, hOld);
        DeleteObject(hFont);
    }
    return x;
}

// Measures any text in the piece's font, not just the piece's own, so callers can pass a prefix to
// find where a character begins.
int Extent(HDC hdc, const Piece& piece, const std::string& text)
{
    HFONT hFont = FontOf(hdc, piece);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SIZE size{};
    GetTextExtentPoint32(hdc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    return size.cx;
}

std::u16string Wide(const std::string& text)
{
    // Widens byte by byte, which gives the right characters for ASCII only.
    return std::u16string(text.begin(), text.end());
}

class RichEditPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_control.m_rcFormat = kFormat;
        m_control.m_bSysBackground = false;
        // The first and last tests draw on an expected canvas that they never clear, so they count
        // on it starting out in this same white.
        m_control.m_crBackground = pixeltest::kWhite;
    }
    void Fill(const std::vector<Piece>& pieces)
    {
        // Each piece replaces the empty range at the current end, so the runs keep their order and
        // a second Fill appends to the first.
        for (const Piece& piece : pieces)
            m_control.m_model.Replace(m_control.m_model.Length(), m_control.m_model.Length(),
                                      Wide(piece.text), FormatOf(piece), UndoMode::None);
    }
    // Lays out and paints the control into m_actual.
    void PaintControl()
    {
        // The lines must be laid out again after each change of text or format, and before Paint.
        // Measuring with the DC that is painted on keeps the metrics in step with DrawLine's.
        m_control.m_layout.SetRect(m_control.m_rcFormat);
        m_control.m_layout.LayoutAll(m_control.m_model, m_actual.m_hdc);
        m_control.Paint(m_actual.m_hdc, {0, 0, kWidth, kHeight});
    }
    void ExpectSame()
    {
        EXPECT_EQ(m_actual.Pixels(), m_expected.Pixels()) << "painted:\n"
                                                          << m_actual.Picture() << "expected:\n"
                                                          << m_expected.Picture();
    }

    // The control paints into m_actual, and the test draws its own picture into m_expected. Both
    // have the same size, so their pixels compare one to one.
    CRichEditControl m_control{nullptr};
    PixelCanvas m_actual{kWidth, kHeight};
    PixelCanvas m_expected{kWidth, kHeight};
};

TEST_F(RichEditPaintTest, ALineOfRunsEqualsItsTextDrawnInTheSameFonts)
{
    // Heights of 10, 16 and 12 points on one line make the shared baseline matter, since the cell
    // tops all differ from the tallest run's.
    const std::vector<Piece> pieces{
        {"Shape ", "Arial", 200, 0, RGB(0, 0, 0)},
        {"text", "Times New Roman", 320, CFE_BOLD, RGB(200, 0, 0)},
        {" here", "Courier New", 240, CFE_UNDERLINE | CFE_ITALIC, RGB(0, 0, 160)},
        {"!", "Arial", 200, CFE_STRIKEOUT, RGB(0, 120, 0)},
    };
    Fill(pieces);
    PaintControl();
    DrawLine(m_expected.m_hdc, kFormat.left, kFormat.top, pieces);
    ExpectSame();
}

TEST_F(RichEditPaintTest, BackgroundIndentAndAlignment)
{
    // An empty control in its own colour.
    m_control.m_crBackground = RGB(0, 0, 255);
    PaintControl();
    m_expected.Clear(RGB(0, 0, 255));
    ExpectSame();

    const Piece piece{"abc", "Arial", 200, 0, RGB(0, 0, 0)};
    m_control.m_crBackground = pixeltest::kWhite;
    Fill({piece});
    struct Case {
        WORD wAlignment;
        LONG dxStartIndent;
    };
    const int nWidth = Extent(m_expected.m_hdc, piece, "abc");
    const int nRoom = kFormat.right - kFormat.left;
    // The indent of 360 twips used below is a quarter of an inch, 24 pixels at 96 dpi.
    const int nIndent = GetDeviceCaps(m_expected.m_hdc, LOGPIXELSX) / 4;
    for (const Case& c : {Case{PFA_LEFT, 360}, Case{PFA_RIGHT, 0}, Case{PFA_CENTER, 0}}) {
        ParaFormat para;
        para.wAlignment = c.wAlignment;
        para.dxStartIndent = c.dxStartIndent;
        // Both masks go in each time, so the right and centred cases also clear the indent left by
        // the first one.
        m_control.m_model.SetParaFormat(0, 0, para, PFM_ALIGNMENT | PFM_STARTINDENT, UndoMode::None);
        // A colour found nowhere in the expected picture makes each pixel that Paint leaves
        // untouched fail the comparison.
        m_actual.Clear(RGB(1, 2, 3));
        PaintControl();
        m_expected.Clear(pixeltest::kWhite);
        // The format rectangle is 182 wide. A text of 21 pixels would start at 161 when flush
        // right and at 80 when centred, the odd half pixel being dropped.
        const int x = c.wAlignment == PFA_RIGHT ? nRoom - nWidth
            : c.wAlignment == PFA_CENTER        ? (nRoom - nWidth) / 2
                                                : nIndent;
        DrawLine(m_expected.m_hdc, kFormat.left + x, kFormat.top, {piece});
        SCOPED_TRACE(c.wAlignment);
        ExpectSame();
    }
}

TEST_F(RichEditPaintTest, TheSelectionShowsWithFocusOrWhenNotHidden)
{
    const Piece piece{"abcd", "Arial", 240, 0, RGB(0, 0, 0)};
    Fill({piece});
    m_control.m_model.SetSelection(1, 3);
    const COLORREF crHighlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);

    // Without the selection, the plain text.
    auto plain = [&] {
        m_expected.Clear(pixeltest::kWhite);
        DrawLine(m_expected.m_hdc, kFormat.left, kFormat.top, {piece});
    };
    struct Case {
        bool bFocus;
        bool bHidden;
        bool bShown;
    };
    // The highlight is expected only with the focus and with m_bHideSelection off; the other two
    // rows each change one of these and expect plain text.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        m_control.m_bFocus = c.bFocus;
        m_control.m_bHideSelection = c.bHidden;
        m_actual.Clear(pixeltest::kWhite);
        PaintControl();
        plain();
        if (c.bShown) {
            const Line& line = m_control.m_layout.LineAt(0);
            // Both edges are measured as prefixes from the line's start, "a" and "abc", so they
            // fall where the run itself places "b" and "c".
            const RECT rcSel{kFormat.left + Extent(m_expected.m_hdc, piece, "a"), kFormat.top,
                             kFormat.left + Extent(m_expected.m_hdc, piece, "abc"), kFormat.top + line.cy};
            HBRUSH hBrush = CreateSolidBrush(crHighlight);
            FillRect(m_expected.m_hdc, &rcSel, hBrush);
            DeleteObject(hBrush);
            // The whole text is drawn again in the highlight colour but clipped to the selection,
            // so its letters keep their places. Without the restore, the clip would cut off the
            // next case's plain text.
            const int nSaved = SaveDC(m_expected.m_hdc);
            IntersectClipRect(m_expected.m_hdc, rcSel.left, rcSel.top, rcSel.right, rcSel.bottom);
            Piece selected = piece;
            selected.cr = crHighlightText;
            DrawLine(m_expected.m_hdc, kFormat.left, kFormat.top, {selected});
            RestoreDC(m_expected.m_hdc, nSaved);
        }
        SCOPED_TRACE(std::to_string(c.bFocus) + " " + std::to_string(c.bHidden));
        ExpectSame();
    }
}

TEST_F(RichEditPaintTest, TheCompositionShowsUnderlinedAtTheCaretOverTheTextAfterIt)
{
    const Piece piece{"ab", "Arial", 240, 0, RGB(0, 0, 0)};
    Fill({piece});
    m_control.m_model.SetSelection(1, 1);
    m_control.m_strPreedit = u"xy";
    PaintControl();

    const Line& line = m_control.m_layout.LineAt(0);
    const int x = kFormat.left + Extent(m_expected.m_hdc, piece, "a");
    const int cx = Extent(m_expected.m_hdc, piece, "xy");
    DrawLine(m_expected.m_hdc, kFormat.left, kFormat.top, {piece});
    // The composition covers the text after the caret instead of pushing it along: a strip as wide
    // as "xy" is blanked, and any part of "b" beyond it would stay.
    const RECT rcOver{x, kFormat.top, x + cx, kFormat.top + line.cy};
    FillRect(m_expected.m_hdc, &rcOver, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawLine(m_expected.m_hdc, x, kFormat.top, {{"xy", piece.pszFace, piece.yHeight, 0, piece.cr}});
    // The underline is one pixel high and leaves one row free below the baseline. With an ascent
    // of 15 it lies on row 4 + 16 = 20.
    const RECT rcUnder{x, kFormat.top + line.nAscent + 1, x + cx, kFormat.top + line.nAscent + 2};
    FillRect(m_expected.m_hdc, &rcUnder, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ExpectSame();
    // The text itself is unchanged.
    EXPECT_EQ(m_control.m_model.Length(), 2);
}

}  // namespace
