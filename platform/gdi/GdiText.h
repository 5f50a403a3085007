// The GDI's fonts and text: LOGFONT and the metric records, the font, text
// alignment, text-output and DrawText flags, and the flat calls that create
// fonts, draw and measure text and read a font's outlines and file. Text is
// 8-bit in the code page of the selected font's character set.
#pragma once

#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/Locale.h"  // FONTSIGNATURE
#include "platform/gdi/Gdi.h"

#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

// Stock fonts (GetStockObject) besides SYSTEM_FONT and DEFAULT_GUI_FONT.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

#define OEM_CHARSET 255

// Weights.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD 800
#define FW_HEAVY 900
#define FW_BLACK 900

// Pitch (low two bits) and family (high nibble) of lfPitchAndFamily.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)

// Precision and quality: accepted and kept, they change nothing here except
// NONANTIALIASED_QUALITY, which turns antialiasing off for the font.
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES (1 << 4)
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// tmPitchAndFamily bits. TMPF_FIXED_PITCH is set when the font is NOT fixed.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// Text alignment (SetTextAlign).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)

// ExtTextOut options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000

// GetGlyphOutline formats.
#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_BEZIER 3
#define GGO_GLYPH_INDEX 0x0080
#define GGO_UNHINTED 0x0100
#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
#define TT_PRIM_QSPLINE 2
#define TT_PRIM_CSPLINE 3

#define GDI_ERROR 0xFFFFFFFFu

// EnumFontFamiliesEx font types.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

struct LOGFONT {
    LONG lfHeight;       // < 0: em height in pixels; > 0: cell height; 0: a default size
    LONG lfWidth;        // 0: natural; else the average character width wanted
    LONG lfEscapement;   // tenths of a degree, counter-clockwise
    LONG lfOrientation;  // kept; the glyphs turn with lfEscapement
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    TCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTA = LOGFONT;
using LPLOGFONT = LOGFONT*;
using PLOGFONT = LOGFONT*;

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct PANOSE {
    BYTE bFamilyType;
    BYTE bSerifStyle;
    BYTE bWeight;
    BYTE bProportion;
    BYTE bContrast;
    BYTE bStrokeVariation;
    BYTE bArmStyle;
    BYTE bLetterform;
    BYTE bMidline;
    BYTE bXHeight;
};

// The name members hold byte offsets from the start of the record to
// zero-terminated names (in the font's code page) stored after it, as on
// Windows: (const char*)otm + (uintptr_t)otm->otmpFamilyName.
struct OUTLINETEXTMETRIC {
    UINT otmSize;
    TEXTMETRIC otmTextMetrics;
    BYTE otmFiller;
    PANOSE otmPanoseNumber;
    UINT otmfsSelection;
    UINT otmfsType;
    int otmsCharSlopeRise;
    int otmsCharSlopeRun;
    int otmItalicAngle;  // tenths of a degree, negative for a forward slant
    UINT otmEMSquare;
    int otmAscent;
    int otmDescent;
    UINT otmLineGap;
    UINT otmsCapEmHeight;
    UINT otmsXHeight;
    RECT otmrcFontBox;
    int otmMacAscent;
    int otmMacDescent;
    UINT otmMacLineGap;
    UINT otmusMinimumPPEM;
    POINT otmptSubscriptSize;
    POINT otmptSubscriptOffset;
    POINT otmptSuperscriptSize;
    POINT otmptSuperscriptOffset;
    UINT otmsStrikeoutSize;
    int otmsStrikeoutPosition;
    int otmsUnderscoreSize;
    int otmsUnderscorePosition;
    char* otmpFamilyName;
    char* otmpFaceName;
    char* otmpStyleName;
    char* otmpFullName;
};
using LPOUTLINETEXTMETRIC = OUTLINETEXTMETRIC*;

struct ABC {
    int abcA;
    UINT abcB;
    int abcC;
};
using LPABC = ABC*;
using LPINT = int*;

struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;  // upper left of the black box, y up from the baseline
    short gmCellIncX;
    short gmCellIncY;
};
using LPGLYPHMETRICS = GLYPHMETRICS*;

// 16.16 fixed point.
struct FIXED {
    WORD fract;
    short value;
};
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};
struct POINTFX {
    FIXED x;
    FIXED y;
};
// GGO_NATIVE and GGO_BEZIER buffers: per contour a header (cb = the
// contour's bytes, header included) followed by curve records.
struct TTPOLYGONHEADER {
    DWORD cb;
    DWORD dwType;  // TT_POLYGON_TYPE
    POINTFX pfxStart;
};
struct TTPOLYCURVE {
    WORD wType;  // TT_PRIM_*
    WORD cpfx;
    POINTFX apfx[1];
};

// Font enumeration records. The TEXTMETRIC passed to the callback is a
// NEWTEXTMETRICEX for TrueType-style fonts.
struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
    BYTE elfScript[LF_FACESIZE];
};
struct NEWTEXTMETRIC {
    TEXTMETRIC tm;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};
struct NEWTEXTMETRICEX {
    NEWTEXTMETRIC ntmTm;
    FONTSIGNATURE ntmFontSig;
};
using FONTENUMPROC = int (*)(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD fontType, LPARAM lParam);

// Fonts.
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCTSTR faceName);
// The name of the face actually used (e.g. "Liberation Sans" for "Arial");
// count includes the terminator. Returns the characters copied or, when name
// is null, needed, the terminator included.
int GetTextFace(HDC hdc, int count, LPTSTR name);
int GetTextCharset(HDC hdc);
// Calls proc once per installed family and charset it reports (every
// charset for DEFAULT_CHARSET, else lf->lfCharSet only; lf->lfFaceName empty
// or that family only): families in name order, charsets in the order 0,
// 238, 204, 161, 162, 177, 178, 186, 163, 2, with the script name in
// ENUMLOGFONTEX's elfScript. fontType is TRUETYPE_FONTTYPE for faces with
// TrueType or OpenType tables. Any DC enumerates the same faces. Stops when
// proc returns 0.
int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lParam, DWORD flags);

// Text output. Coordinates are logical. Text is drawn in copy mode, whatever
// the ROP2 mode.
BOOL TextOut(HDC hdc, int x, int y, LPCTSTR text, int count);
// dx: optional advances per character (logical units); rc: the rectangle
// for ETO_OPAQUE / ETO_CLIPPED.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCTSTR text, UINT count, const int* dx);
// count -1: text is zero-terminated. Returns the height of the text drawn
// (from the top of rc), 0 on failure.
int DrawText(HDC hdc, LPCTSTR text, int count, LPRECT rc, UINT format);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);

// Measuring.
BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint(HDC hdc, LPCTSTR text, int count, LPSIZE size);
// fit: how many characters fit in maxExtent (when fit is not null); dx:
// the extent of each prefix 1..count (all of them, fitting or not).
BOOL GetTextExtentExPoint(HDC hdc, LPCTSTR text, int count, int maxExtent, int* fit, int* dx, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths);
BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths);
BOOL GetCharABCWidths(HDC hdc, UINT first, UINT last, ABC* abc);
// Returns the bytes needed when otm is null; else the bytes written (at most
// size: a buffer of sizeof(OUTLINETEXTMETRIC) gets the record without the
// names its offsets point to).
UINT GetOutlineTextMetrics(HDC hdc, UINT size, LPOUTLINETEXTMETRIC otm);
// GGO_METRICS, GGO_BITMAP (1 bit per pixel, rows padded to 4 bytes, top row
// first), GGO_NATIVE and GGO_BEZIER; GGO_GLYPH_INDEX takes ch as a glyph
// index, codes above 255 are Unicode. Returns the buffer size needed (or
// written), 1 for GGO_METRICS, GDI_ERROR on failure or a buffer too small.
DWORD GetGlyphOutline(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cbBuffer, LPVOID buffer,
                      const MAT2* mat);
// table 0: the font file's bytes (the whole collection for a .ttc); else the
// table with that tag (bytes of the tag in file order, 'name' =
// 0x656D616E) from the selected face's own table directory. Returns the
// bytes copied, the bytes available from offset when data is null, or
// GDI_ERROR for a missing table, an offset past its end or no font.
DWORD GetFontData(HDC hdc, DWORD table, DWORD offset, LPVOID data, DWORD cbData);

#define MAKE_FONT_TABLE_TAG(a, b, c, d)                                                                      \
    ((DWORD)(BYTE)(a) | ((DWORD)(BYTE)(b) << 8) | ((DWORD)(BYTE)(c) << 16) | ((DWORD)(BYTE)(d) << 24))

namespace platform {

// Where the selected font's face comes from: its file (UTF-8 file system
// path) and its index in the file (non-zero only in collections, where
// GetFontData(0) gives the whole collection). False without a font.
bool GetFontFileInfo(HDC hdc, std::string& path, int& faceIndex);

}  // namespace platform
