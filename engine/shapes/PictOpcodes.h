// The Macintosh picture opcodes that more than one part of CPictConverter
// plays; the opcodes that one part alone handles stay in its source.
#pragma once

constexpr int kOpTxFont = 0x03;
constexpr int kOpTxFace = 0x04;
constexpr int kOpTxSize = 0x0D;
constexpr int kOpLineFrom = 0x21;
