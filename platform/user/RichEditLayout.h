// The rich-edit control's lines: each paragraph wrapped in the formatting
// rectangle's width (indents and tab stops converted with the device's
// resolution, aligned), each line as high as its largest font, and the
// conversions between character positions and points. Text is measured
// with the platform's GDI in the faces of shape text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/RichEditModel.h"

namespace platform::richedit {

// A piece of a line drawn in one format.
struct LineRun {
    int nStart = 0;
    int nLength = 0;
    int nFormat = 0;
    int x = 0;  // from the formatting rectangle's left
    int cx = 0;
};

struct Line {
    int nStart = 0;   // first character
    int nLength = 0;  // characters, with the break or the wrapping space
    int y = 0;        // top, from the formatting rectangle's top
    int cy = 0;
    int nAscent = 0;
    int nPara = 0;
    std::vector<LineRun> runs;
    // Each character's left edge from the formatting rectangle's left, and
    // the line's end after them (nLength + 1 entries).
    std::vector<int> xs;
    bool bTrailer = false;  // ends with the break or a wrapping space
};

// A format's font as the layout measures and draws it.
struct RunFont {
    HFONT hFont = nullptr;
    int nAscent = 0;   // with the offset: above the baseline it is drawn on
    int nDescent = 0;  // below it
    int nOffset = 0;   // pixels, up positive
    UINT nCodePage = 1252;
    int advance[256] = {};
};

class CRichEditLayout {
public:
    CRichEditLayout() = default;
    ~CRichEditLayout();
    CRichEditLayout(const CRichEditLayout&) = delete;
    CRichEditLayout& operator=(const CRichEditLayout&) = delete;

    // The formatting rectangle (client coordinates) and the device whose
    // resolution and fonts measure the text.
    void SetRect(const RECT& rc);
    const RECT& Rect() const;
    // Lays out every paragraph.
    void LayoutAll(const CRichEditModel& model, HDC hdc);
    // Lays out again the paragraphs an edit touched; returns the band of
    // the rectangle (client coordinates) whose lines changed, empty when none.
    // The lines below it moved by MovedBy() from MovedFrom() (client y of
    // their old top); what their move uncovers is not in the band.
    RECT Relayout(const CRichEditModel& model, const ChangedRange& change, HDC hdc);
    int MovedFrom() const;
    int MovedBy() const;

    int LineCount() const;
    const Line& LineAt(int nLine) const;
    int LineFromChar(int nPos) const;
    // The height of all lines; the width lines wrap in.
    int ContentHeight() const;
    int FormatWidth() const;

    // The top-left of a character's cell (client coordinates); the end's
    // after the last character.
    POINT PosFromChar(int nPos) const;
    // The position nearest a point (client coordinates).
    int CharFromPoint(POINT pt) const;
    // The position on the line above or below at the goal x; the same line's
    // start or end.
    int LineUp(int nPos, int xGoal) const;
    int LineDown(int nPos, int xGoal) const;
    int LineHome(int nPos) const;
    int LineEnd(int nPos) const;
    // The first line shown, in pixels scrolled from the top.
    int ScrollY() const;
    void SetScrollY(int y);

    // The font of a format of the table (nFormat >= 0) or of the default
    // format (-1), made on first use for the device's resolution.
    const RunFont& FontOf(const CRichEditModel& model, int nFormat, HDC hdc);
    // The format whose font an empty line takes: its break's, else the
    // character's before it, else the default (-1).
    static int EmptyLineFormat(const CRichEditModel& model, int nPos);
    // A run's characters as ANSI bytes in its font's code page, one byte a
    // character ('?' for one the code page lacks).
    static std::string RunBytes(std::u16string_view text, UINT nCodePage);

private:
    struct CachedFont {
        CharFormat format;
        int nDpi = 0;
        RunFont font;
        bool bMade = false;
    };
    void LayoutParagraph(const CRichEditModel& model, int nPara, int y, HDC hdc, std::vector<Line>& out);
    int TwipsX(LONG twips) const;
    void FreeFonts();
    Line& Fresh(size_t nLine) const;

    RECT m_rc{};
    int m_nDpiX = 96;
    int m_nDpiY = 96;
    std::vector<CachedFont> m_fonts;  // by format index
    CachedFont m_defaultFont;
    // Each line's start and top are kept apart from the lines, so that an
    // edit moves the lines below it by two numbers each.
    mutable std::vector<Line> m_lines;
    std::vector<int> m_starts;
    std::vector<int> m_ys;
    int m_nContentHeight = 0;
    int m_nMovedFrom = 0;
    int m_nMovedBy = 0;
    int m_nScrollY = 0;
};

}  // namespace platform::richedit
