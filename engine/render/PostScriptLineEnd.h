// The figure kinds of a line end's outline as the PostScript writer draws
// it (CLineEnd::ComputeOutline, defined in PostScriptLineEnd.cpp, makes the
// outlines; PsLineEnd draws them).
#pragma once

// Figure kinds PsLineEnd draws from these outlines.
constexpr int kPsLineEndFilled = 1;      // filled polygon
constexpr int kPsLineEndStroked = 2;     // closed outline
constexpr int kPsLineEndDotFilled = 34;  // outline, then a filled circle
constexpr int kPsLineEndDot = 66;        // outline, then a circle outline
constexpr int kPsLineEndFan = 130;       // lines from the first point
