// CTextSink: where a text block writes its text when it is exported rather
// than drawn: strings placed on the page, the colour and font of each run,
// and filled quadrilaterals for the background and underlines. The EPS
// export's CPsTextSink (PsTextSink.h) is the one implementation.
#pragma once

#include "platform/base/String.h"

class CTextSink {
public:
    virtual ~CTextSink() = default;

    // One string whose baseline starts at the page point (x, y), turned by
    // dAngle radians, 0 to 2 pi, as the page measures angles (its y axis
    // runs down, so a positive angle turns clockwise as seen).
    virtual void Text(double x, double y, const CString& strText, double dAngle) = 0;
    // The colour index of the document's palette the next strings take.
    virtual void SetColor(int nColor) = 0;
    // The font of the next strings: the document's font index, the size in
    // points and the character style bits (1 bold, 2 italic, 4 underline,
    // 8 strike-out).
    virtual void SelectFont(int nFont, double dSize, int nStyle) = 0;
    // A quadrilateral filled in a palette colour, its corners page points.
    virtual void FillQuad(int nColor, double x0, double y0, double x1, double y1, double x2, double y2,
                          double x3, double y3) = 0;
    // The scale the text is written at; the text block passes 1.
    virtual void SetTextScale(double dScale) = 0;
};
