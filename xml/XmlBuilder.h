// CXMLBuilder: the import's operations on the document being built. The
// writer shares its text conversion with it.
#pragma once

#include <string>

class CDrawing;
class CTextBlock;

class CXMLBuilder {
public:
    // The block's text as UTF-8, each run's characters converted from the
    // code page of its font's character set. Characters after the last
    // run's end take the last run's code page (the process's when the block
    // has no run), so no character is lost. Not escaped.
    static std::string GetRunsText(const CTextBlock& block, const CDrawing& drawing);
};
