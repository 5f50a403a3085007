// The number forms of the exchange file, all independent of the user's
// locale.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace xmlform {

// The general form of document-level doubles: C's %g with 6 significant
// digits (2100 -> "2100", 0.25 -> "0.25").
void AppendGeneral(std::string& out, double dValue);
// Cell values: "%.10f".
void AppendFixed10(std::string& out, double dValue);
void AppendInt(std::string& out, long long nValue);
// "RGB(r,g,b)" from the low, second and third byte of a COLORREF.
void AppendRgb(std::string& out, COLORREF colour);

}  // namespace xmlform
