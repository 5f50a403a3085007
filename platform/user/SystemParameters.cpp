// SystemParametersInfo: the fixed settings of the classic desktop, with the
// dialog face for every non-client font.
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/SystemValues.h"

using namespace platform;

namespace {

// Answers the SPI_GET* queries by writing constants, metrics or a dialog font into the caller's
// buffer. Single values go through a typed helper that refuses a null buffer, while the non-client
// metrics are checked for size and filled in place. Nothing is stored between calls, and an action
// without a case fails.
LOGFONT DialogFont(LONG weight)
{
    LOGFONT lf{};
    // A negative height asks for the character height rather than the cell height: 8 * 96 / 72 =
    // 10.67, rounded to 11.
    lf.lfHeight = -11;  // 8 points at 96 dpi
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // The copy stops one short of the array, and the zeroed structure supplies the terminator.
    std::strncpy(lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE - 1);
    return lf;
}

// pvParam carries no type, so T alone decides how many bytes are written; that is why the callers
// spell out UINT, DWORD or BOOL around their constants.
template <class T>
BOOL Answer(LPVOID pvParam, const T& value)
{
    if (!pvParam)
        return FALSE;
    *static_cast<T*>(pvParam) = value;
    return TRUE;
}

}  // namespace

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT /*fWinIni*/)
{
    switch (uiAction) {
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICS*>(pvParam);
        // The caller must set cbSize beforehand. A uiParam of 0 is accepted as "not given". All
        // checks come before the first write, so a refused call leaves the structure as it was.
        if (!ncm || ncm->cbSize != sizeof(NONCLIENTMETRICS) || (uiParam && uiParam != ncm->cbSize))
            return FALSE;
        ncm->iBorderWidth = kBorderWidth;
        ncm->iScrollWidth = kScrollBarSize;
        ncm->iScrollHeight = kScrollBarSize;
        ncm->iCaptionWidth = kCaptionButtonSize;
        ncm->iCaptionHeight = kCaptionButtonSize;
        ncm->lfCaptionFont = DialogFont(FW_BOLD);
        ncm->iSmCaptionWidth = kSmallCaptionHeight - 1;
        ncm->iSmCaptionHeight = kSmallCaptionHeight - 1;
        ncm->lfSmCaptionFont = DialogFont(FW_BOLD);
        ncm->iMenuWidth = kCaptionButtonSize;
        ncm->iMenuHeight = kCaptionButtonSize;
        ncm->lfMenuFont = DialogFont(FW_NORMAL);
        ncm->lfStatusFont = DialogFont(FW_NORMAL);
        ncm->lfMessageFont = DialogFont(FW_NORMAL);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (uiParam && uiParam != sizeof(LOGFONT))
            return FALSE;
        return Answer(pvParam, DialogFont(FW_NORMAL));
    case SPI_GETWORKAREA:
        // The work area is the whole screen; no strip is set aside for a task bar.
        return Answer(pvParam, RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    case SPI_GETWHEELSCROLLLINES:
    case SPI_GETWHEELSCROLLCHARS:
        return Answer(pvParam, UINT(3));
    case SPI_GETBORDER:
        return Answer(pvParam, int(1));
    case SPI_GETBEEP:
    case SPI_GETDRAGFULLWINDOWS:
    // Captions are shaded from COLOR_ACTIVECAPTION to
    // COLOR_GRADIENTACTIVECAPTION.
    case SPI_GETGRADIENTCAPTIONS:
    case SPI_GETKEYBOARDCUES:
        return Answer(pvParam, BOOL(TRUE));
    case SPI_GETFLATMENU:
        return Answer(pvParam, BOOL(FALSE));
    case SPI_GETMENUSHOWDELAY:
        return Answer(pvParam, DWORD(400));
    case SPI_GETKEYBOARDDELAY:
        return Answer(pvParam, int(1));
    case SPI_GETKEYBOARDSPEED:
        return Answer(pvParam, DWORD(31));
    default:
        return FALSE;
    }
}
