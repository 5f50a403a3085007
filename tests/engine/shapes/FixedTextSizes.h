// What CFixedTextMetrics makes of the test text's 10-point run at 96 dpi
// (a 14-pixel font, every character 7 pixels), in page units, for the tests
// of text layout and measuring.
#pragma once

namespace fixedtext {

constexpr double kChar = 17.5;  // one character
constexpr double kLine = 35.0;  // one line

}  // namespace fixedtext
