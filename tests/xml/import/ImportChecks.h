// What every import must leave, whatever the file held: ids unique on each
// page and found through the page's id index, and every glued end, link and
// go-to-page target naming something that exists. Also the file text the
// damaged-input tests change one part of.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CPaint;
class CVelmoraDoc;

namespace xmlimport {

// A small file of the current version: on page 1 (ID 1) a box 1 with text
// "Hi" in colour 3 and font entry 1 and a connection point, a box 2 whose
// Width reads box 1's and whose hyperlink 1 leads to page 2, a connector 3
// glued from box 1 to box 2, a raster picture 4 on resource 1; page 2
// "Two" empty; the comment "<!--more-->" ends the first page's shapes.
std::string SmallFile();
// The text with each (from, to) replaced, first occurrence each; a "from"
// that is missing fails the test.
std::string Edit(std::string text, const std::vector<std::pair<std::string, std::string>>& edits);

// Checks the invariants above on every page of the document.
void ExpectWhole(CVelmoraDoc& doc);
// The shape with the id on the page (index), by walking it; null when none.
CPaint* FindShape(CVelmoraDoc& doc, int nPage, int nID);

}  // namespace xmlimport
