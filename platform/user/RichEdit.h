// The rich-edit window class: multi-line text whose characters carry their
// own formats (face, size, effects, colour, character set) and whose
// paragraphs carry indents, alignment and tab stops. Declared by the
// platform under both class names; its messages, records and notifications
// are here. Measures in the format records are in twips (1/1440 inch).
#pragma once

#include "platform/base/CodePage.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"

// The class names: the class library's own, and the later library's.
#define RICHEDIT_CLASS10A "RICHEDIT"
#define RICHEDIT_CLASSA "RichEdit20A"

// Messages beside the edit control's EM_ codes. EM_POSFROMCHAR takes its
// first form: wParam points at a POINTL for the point, lParam is the index.
#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXLINEFROMCHAR (WM_USER + 54)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_GETPARAFORMAT (WM_USER + 61)
#define EM_GETSELTEXT (WM_USER + 62)
#define EM_HIDESELECTION (WM_USER + 63)
#define EM_REQUESTRESIZE (WM_USER + 65)
#define EM_SELECTIONTYPE (WM_USER + 66)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_SETPARAFORMAT (WM_USER + 71)

// Notifications: EN_CHANGE comes as WM_COMMAND, these as WM_NOTIFY.
#define EN_MSGFILTER 0x0700u
#define EN_REQUESTRESIZE 0x0701u
#define EN_SELCHANGE 0x0702u
#define EN_PROTECTED 0x0704u

// EM_SETEVENTMASK: the notifications the parent wants.
#define ENM_NONE 0x00000000u
#define ENM_CHANGE 0x00000001u
#define ENM_UPDATE 0x00000002u
#define ENM_SCROLL 0x00000004u
#define ENM_KEYEVENTS 0x00010000u
#define ENM_MOUSEEVENTS 0x00020000u
#define ENM_REQUESTRESIZE 0x00040000u
#define ENM_SELCHANGE 0x00080000u
#define ENM_PROTECTED 0x00200000u

// EM_SETCHARFORMAT's wParam.
#define SCF_DEFAULT 0x0000u
#define SCF_SELECTION 0x0001u
#define SCF_WORD 0x0002u
#define SCF_ALL 0x0004u

// EM_SELECTIONTYPE's answer.
#define SEL_EMPTY 0x0000u
#define SEL_TEXT 0x0001u
#define SEL_OBJECT 0x0002u
#define SEL_MULTICHAR 0x0004u
#define SEL_MULTIOBJECT 0x0008u

// CHARFORMAT: which members count (dwMask) and the effects (dwEffects).
#define CFM_BOLD 0x00000001u
#define CFM_ITALIC 0x00000002u
#define CFM_UNDERLINE 0x00000004u
#define CFM_STRIKEOUT 0x00000008u
#define CFM_PROTECTED 0x00000010u
#define CFM_SIZE 0x80000000u
#define CFM_COLOR 0x40000000u
#define CFM_FACE 0x20000000u
#define CFM_OFFSET 0x10000000u
#define CFM_CHARSET 0x08000000u
#define CFM_ALL                                                                                              \
    (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR | CFM_FACE \
     | CFM_OFFSET | CFM_CHARSET)
#define CFE_BOLD 0x0001u
#define CFE_ITALIC 0x0002u
#define CFE_UNDERLINE 0x0004u
#define CFE_STRIKEOUT 0x0008u
#define CFE_PROTECTED 0x0010u
#define CFE_AUTOCOLOR 0x40000000u

struct CHARFORMATA {
    UINT cbSize = sizeof(CHARFORMATA);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[LF_FACESIZE] = {};
};
using CHARFORMAT = CHARFORMATA;

// PARAFORMAT: which members count (dwMask) and the alignments.
#define PFM_STARTINDENT 0x00000001u
#define PFM_RIGHTINDENT 0x00000002u
#define PFM_OFFSET 0x00000004u
#define PFM_ALIGNMENT 0x00000008u
#define PFM_TABSTOPS 0x00000010u
#define PFM_NUMBERING 0x00000020u
#define PFM_OFFSETINDENT 0x80000000u
#define PFA_LEFT 1
#define PFA_RIGHT 2
#define PFA_CENTER 3
#define MAX_TAB_STOPS 32

struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wReserved = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = PFA_LEFT;
    SHORT cTabCount = 0;
    LONG rgxTabs[MAX_TAB_STOPS] = {};
};

// A range of character positions; cpMax -1 means the end of the text.
struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// EN_PROTECTED: the message that would change protected text, its
// parameters and the range; a nonzero answer refuses the change.
struct ENPROTECTED {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};

// EN_SELCHANGE: the new selection and its EM_SELECTIONTYPE.
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp = 0;
};

// EN_REQUESTRESIZE: the formatting width and the height the content needs.
struct REQRESIZE {
    NMHDR nmhdr;
    RECT rc;
};
