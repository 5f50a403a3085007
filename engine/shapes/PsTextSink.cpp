// The text sink of the EPS export: text, colours, fonts and quads into the
// PostScript writer, moved and recoloured for a shadow.
#include "engine/shapes/PsTextSink.h"

#include <cmath>
#include <initializer_list>

#include "engine/render/PostScriptWriter.h"

namespace {

// The writer's angles are degrees; the program's pi of ten decimals keeps
// the angles of the files it always wrote.
constexpr double kPi = 3.1415926535;

// PostScript has no NaN or infinity: a string or quad placed by a turn or a
// size that is not finite is left out rather than spoiling the file.
bool AllFinite(std::initializer_list<double> values)
{
    for (const double d : values) {
        if (!std::isfinite(d))
            return false;
    }
    return true;
}

}  // namespace

CPsTextSink::CPsTextSink(double dShadowX, double dShadowY, int nShadowColor)
    : m_nColor(nShadowColor)
    , m_bShadow(true)
    , m_dShadowX(dShadowX)
    , m_dShadowY(dShadowY)
{
}

void CPsTextSink::Text(double x, double y, const CString& strText, double dAngle)
{
    // The page's y axis runs down and PostScript's up: a positive page angle
    // turns the text clockwise as seen, a negative one to the writer.
    const double dDegrees = dAngle != 0.0 ? 360.0 - dAngle * 180.0 / kPi : 0.0;
    if (m_bShadow) {
        x += m_dShadowX;
        y += m_dShadowY;
    }
    if (AllFinite({x, y, dDegrees}))
        PsText(x, y, strText, dDegrees, m_nStyle);
}

void CPsTextSink::SetColor(int nColor)
{
    if (!m_bShadow)
        m_nColor = nColor;
    PsSetColor(static_cast<UINT>(m_nColor));
}

void CPsTextSink::SelectFont(int nFont, double dSize, int nStyle)
{
    m_nStyle = static_cast<uint16_t>(nStyle);
    m_dSize = dSize;
    PsSelectFont(nFont, dSize, nStyle & 3);
}

void CPsTextSink::FillQuad(int nColor, double x0, double y0, double x1, double y1, double x2, double y2,
                           double x3, double y3)
{
    if (m_bShadow) {
        nColor = m_nColor;
        x0 += m_dShadowX;
        x1 += m_dShadowX;
        x2 += m_dShadowX;
        x3 += m_dShadowX;
        y0 += m_dShadowY;
        y1 += m_dShadowY;
        y2 += m_dShadowY;
        y3 += m_dShadowY;
    }
    if (AllFinite({x0, y0, x1, y1, x2, y2, x3, y3}))
        PsFillQuad(static_cast<UINT>(nColor), x0, y0, x1, y1, x2, y2, x3, y3);
}
