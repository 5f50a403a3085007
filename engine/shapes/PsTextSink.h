// CPsTextSink: a text sink that writes into the PostScript writer, either
// the text itself or its shadow: in shadow mode every string and quad moves
// by the shadow offset and takes the shadow colour.
#pragma once

#include <cstdint>

#include "engine/shapes/TextSink.h"

class CPsTextSink : public CTextSink {
public:
    // The text in its own colours.
    CPsTextSink() = default;
    // The shadow: offset (page units) and colour index.
    CPsTextSink(double dShadowX, double dShadowY, int nShadowColor);

    // PsText with the style of the last SelectFont; a turned string is
    // written with the writer's angle, 360 minus the angle in degrees. A
    // string or quad at a position that is not finite is not written.
    void Text(double x, double y, const CString& strText, double dAngle) override;
    // PsSetColor with the index, or with the shadow colour in shadow mode.
    void SetColor(int nColor) override;
    // PsSelectFont with the bold and italic bits; the style and size are
    // kept for the strings that follow.
    void SelectFont(int nFont, double dSize, int nStyle) override;
    void FillQuad(int nColor, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                  double y3) override;
    // The writer has no text scale: nothing is written.
    void SetTextScale(double) override {}

    bool IsShadow() const { return m_bShadow; }
    int GetStyle() const { return m_nStyle; }
    int GetColor() const { return m_nColor; }
    double GetSize() const { return m_dSize; }

private:
    uint16_t m_nStyle = 0;
    int m_nColor = 0;  // in shadow mode the shadow colour
    double m_dSize = 0.0;
    bool m_bShadow = false;
    double m_dShadowX = 0.0;
    double m_dShadowY = 0.0;
};
