// The rich-edit control's lines: each paragraph wrapped in the formatting
// rectangle's width (indents and tab stops converted with the device's
// resolution, aligned), each line as high as its largest font, and the
// conversions between character positions and points. Text is measured
// with the platform's GDI in the faces of shape text.
#pragma once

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
};

class CRichEditLayout {
public:
    // The formatting rectangle (client coordinates) and the device whose
    // resolution and fonts measure the text.
    void SetRect(const RECT& rc);
    const RECT& Rect() const;
    // Lays out every paragraph.
    void LayoutAll(const CRichEditModel& model, HDC hdc);
    // Lays out again the paragraphs an edit touched; returns the band of
    // the rectangle (client coordinates) whose lines changed, empty when none.
    RECT Relayout(const CRichEditModel& model, const ChangedRange& change, HDC hdc);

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

private:
    RECT m_rc{};
    std::vector<Line> m_lines;
    int m_nContentHeight = 0;
    int m_nScrollY = 0;
};

}  // namespace platform::richedit
