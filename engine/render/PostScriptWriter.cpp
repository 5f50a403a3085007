// The configuration and document-structure entry points of the PostScript
// writer, acting on `pswrite`.
#include "engine/render/PostScriptWriter.h"

#include "engine/render/PostScriptDevice.h"
#include "platform/base/NumberText.h"

// Sets up and runs the PostScript writer through plain functions that act on one shared object,
// pswrite. The configuration calls store their values there and return 0; PsOpen, PsBeginPage,
// PsEndPage and PsClose pass on the object's own result, so only theirs can report a failure.
// Settings outlast the call that made them.
int PsSetEpsMode()
{
    pswrite.m_bEps = true;
    return 0;
}

int PsClearEpsMode()
{
    pswrite.m_bEps = false;
    return 0;
}

int PsSetOptions(BYTE a, BYTE b, BYTE c)
{
    pswrite.m_bPatternLines = a != 0;
    pswrite.m_bGradientLines = b != 0;
    pswrite.m_bOutlineFonts = c != 0;
    return 0;
}

int PsSetFileName(LPCTSTR pszPath)
{
    pswrite.m_strFileName = pszPath;
    return 0;
}

int PsAddColor(int red, int green, int blue)
{
    pswrite.AddColor(red, green, blue);
    return 0;
}

int PsSetPageInfo(double scale)
{
    pswrite.SetScale(scale);
    return 0;
}

int PsSetPageSize(double ox, double oy, double width, double height)
{
    pswrite.m_dOffsetX = ox;
    pswrite.m_dOffsetY = oy;
    double w = CPsDevice::ToPsLength(width);
    double h = CPsDevice::ToPsLength(height);
    // The box starts at 0, 0 whatever ox and oy are; the origin goes only into the offset, in page
    // units. A width of 2540 units is 720 points.
    pswrite.m_dBoxLeft = 0;
    pswrite.m_dBoxBottom = 0;
    pswrite.m_dBoxRight = w;
    pswrite.m_dBoxTop = h;
    pswrite.m_nPageWidth = platform::DoubleToInt(w);
    pswrite.m_nPageHeight = platform::DoubleToInt(h);
    pswrite.m_dPageWidth = w;
    pswrite.m_dPageHeight = h;
    return 0;
}

int PsOpen()
{
    return pswrite.Open();
}

int PsBeginPage()
{
    return pswrite.BeginPage();
}

int PsEndPage()
{
    return pswrite.EndPage();
}

int PsClose()
{
    return pswrite.Close();
}

void PsResetForTests()
{
    pswrite.Reset();
}
