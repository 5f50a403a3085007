// The system values a program asks the window manager for: the colour table
// (GetSysColor, SetSysColors, GetSysColorBrush), the metrics of a 96-dpi
// screen (GetSystemMetrics, from FrameMetrics.h) and the user's settings
// (SystemParametersInfo). Every value is fixed, whatever the host.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/WindowTypes.h"

// System colour indexes beyond those of WindowTypes.h.
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28

// The classic colour of an index; 0 for an index out of range.
DWORD GetSysColor(int nIndex);
// Sets cElements colours; the brushes GetSysColorBrush gives afterwards have
// the new colours (a brush given before keeps its colour and stays valid).
BOOL SetSysColors(int cElements, const int* lpaElements, const COLORREF* lpaRgbValues);
// A solid brush of the index's colour that DeleteObject ignores; null for an
// index out of range.
HBRUSH GetSysColorBrush(int nIndex);

namespace platform {
// Puts the classic colours back (ResetWindowManager, between tests).
void ResetSystemColors();
}  // namespace platform

// GetSystemMetrics indexes.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_MOUSEWHEELPRESENT 75
#define SM_CMOUSEBUTTONS 43
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXSMSIZE 52
#define SM_CYSMSIZE 53
#define SM_CXMENUSIZE 54
#define SM_CYMENUSIZE 55
#define SM_CXMINIMIZED 57
#define SM_CYMINIMIZED 58
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

// The value of an SM_* index; 0 for an index it does not know.
int GetSystemMetrics(int nIndex);

// SystemParametersInfo actions.
#define SPI_GETBEEP 0x0001u
#define SPI_GETBORDER 0x0005u
#define SPI_GETKEYBOARDSPEED 0x000Au
#define SPI_GETICONTITLELOGFONT 0x001Fu
#define SPI_GETWORKAREA 0x0030u
#define SPI_GETKEYBOARDDELAY 0x0016u
#define SPI_GETDRAGFULLWINDOWS 0x0026u
#define SPI_GETNONCLIENTMETRICS 0x0029u
#define SPI_GETKEYBOARDCUES 0x100Au
#define SPI_GETMENUUNDERLINES SPI_GETKEYBOARDCUES
#define SPI_GETWHEELSCROLLLINES 0x0068u
#define SPI_GETWHEELSCROLLCHARS 0x006Cu
#define SPI_GETFLATMENU 0x1022u
#define SPI_GETGRADIENTCAPTIONS 0x1008u
#define SPI_GETMENUSHOWDELAY 0x006Au

#define WHEEL_PAGESCROLL 0xFFFFFFFFu

struct NONCLIENTMETRICS {
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONT lfCaptionFont{};
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONT lfSmCaptionFont{};
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONT lfMenuFont{};
    LOGFONT lfStatusFont{};
    LOGFONT lfMessageFont{};
};
using LPNONCLIENTMETRICS = NONCLIENTMETRICS*;

// Answers an SPI_GET* action into pvParam (uiParam the size where the action
// takes one); FALSE for an action it does not know, a null pvParam or a
// wrong cbSize. The settings cannot be changed: SPI_SET* actions fail.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni);
