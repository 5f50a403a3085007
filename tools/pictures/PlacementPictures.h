// The printing page's two placement pictures: the order in which the sheets
// of a page printed on several sheets follow each other, as an arrow of
// three segments ending in a filled head, recorded as enhanced metafiles.
#pragma once

#include <string>

namespace pictures {

enum class Placement {
    DownThenAcross,  // down a column, up to the next one, down again
    AcrossThenDown,  // along a row, back to the next one, along again
};

// Records the picture into the metafile file at path; false when it cannot
// be written.
bool WritePlacementPicture(Placement placement, const std::string& path);

}  // namespace pictures
