// Fixed-width scalar types, handles and plain structs of the desktop platform
// that the program is written against. Widths are those of the original
// 32-bit platform: LONG and DWORD are 32 bits, whatever the host's long is.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using INT = int;
using UINT = unsigned int;
using BOOL = int;
using CHAR = char;
using TCHAR = char;
using WCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using COLORREF = DWORD;
using LCID = DWORD;
using LANGID = WORD;

// Message parameters and results hold a pointer on the host.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using DWORD_PTR = uintptr_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque pointers; each kind is a distinct type.
#define KESTRAV_DECLARE_HANDLE(name)                                                                         \
    struct name##__;                                                                                         \
    using name = name##__*
// The macro only declares the struct and never defines it, so a handle can be passed and compared
// but not dereferenced, and an HWND does not convert to an HINSTANCE.
KESTRAV_DECLARE_HANDLE(HINSTANCE);
KESTRAV_DECLARE_HANDLE(HWND);
using HANDLE = void*;
using HGLOBAL = void*;
using HMODULE = HINSTANCE;

#define _MAX_PATH 260
#define MAX_PATH 260

// The first argument is the low byte: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
#define MAKELONG(a, b)                                                                                       \
    ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
// Message parameters are pointer-wide here, hence DWORD_PTR; HIWORD drops what lies above bit 31.
// The result is unsigned: LOWORD of -5 is 65531, so a signed coordinate must be cast back to
// SHORT.
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)((DWORD_PTR)(w) >> 8))

// Red is the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412. Each part is cut to a byte, so 256
// becomes 0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
using LPPOINT = POINT*;

struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
using LPSIZE = SIZE*;

// Right and bottom are exclusive in the clip code. The zero defaults matter: a RECT that is
// declared and never filled is empty.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Picture records: these mirror file layouts byte for byte.
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
// 2 + 4 + 2 + 2 + 4 bytes. Without the packing, bfSize would be aligned to 4 and the record would
// grow to 16.
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
// Holds without packing, because each field already falls on its natural alignment.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    // Blue comes first, the reverse of a COLORREF, so the two cannot be copied onto each other.
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Stands for a colour table of any length: storage for more than one entry must be allocated
    // beyond sizeof(BITMAPINFO).
    RGBQUAD bmiColors[1];
};

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
