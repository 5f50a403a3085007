// The pictures of the symbols: the library icons and the symbols bar's
// strips (bitmaps 304 and 422), all drawn the same way.
#pragma once

#include <functional>
#include <string>

#include "platform/gdi/Gdi.h"

namespace minddata {

// The mark drawn for symbol n: its colour and label (none: "").
struct SymbolLook {
    COLORREF colour;
    const char* pszLabel;
};
SymbolLook LookOfSymbol(int nIndex);

// A disc (a box with bBox) of the colour filling rc, the label on it in
// white.
void DrawMark(HDC hdc, const RECT& rc, COLORREF colour, const char* pszLabel, bool bBox);

// The symbols bar's picture: the 46 symbols in code order, 18 x 18 each, on
// the mask colour 0xC0C0C0; bGrey the same in grey. A .bmp file's bytes.
inline constexpr int kStripImageSize = 18;
std::string SymbolStripBmp(bool bGrey);

// A w x h picture on the background, drawn by draw: a 24-bit .bmp file's
// bytes.
std::string PictureBmp(int w, int h, COLORREF background, const std::function<void(HDC)>& draw);

// Writes the bytes as the whole file at strPath; false when it cannot be
// written.
bool WriteFileBytes(const std::string& strPath, const std::string& bytes);

// Writes symbols304.bmp and symbols422.bmp into the folder; false when one cannot be written.
bool WriteSymbolPictures(const std::string& strFolder);

}  // namespace minddata
