// Two documents compared field by field: the settings, tables and every
// shape of every page, walked side by side. The answer names the first
// field that differs (where it is and both values), or is empty. What the
// exchange format does not carry is left out of the walk on purpose; the
// list of those fields is kNotCarried, so that a test can show it.
#pragma once

#include <string>
#include <vector>

class CVelmoraDoc;

namespace xmlimport {

// The fields a written and read document may not keep, one line each.
extern const std::vector<std::string> kNotCarried;

// The palette entries compared: the file holds only the entries something
// uses, so a trip names those it wrote; empty compares all 256.
using PaletteEntries = std::vector<int>;

// The first difference between the documents ("" when none), as
// "where: field: left | right".
std::string FirstDifference(CVelmoraDoc& left, CVelmoraDoc& right, const PaletteEntries& palette = {});
// Every difference, one a line: what a failing trip reports.
std::string AllDifferences(CVelmoraDoc& left, CVelmoraDoc& right, const PaletteEntries& palette = {});
// The entries of a written file's "ColorPalette".
PaletteEntries WrittenPaletteEntries(const std::string& file);

}  // namespace xmlimport
