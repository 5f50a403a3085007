// The PDF readers the printing tests check their output with (poppler's
// pdfinfo and pdftoppm), run without a shell.
#pragma once

#include <string>
#include <vector>

namespace testenv {

// What the program prints on its standard output (its errors are dropped);
// empty when it cannot be started.
std::string ToolOutput(const std::vector<std::string>& argv);
// pdfinfo's report of a file.
std::string PdfInfo(const std::string& path);
// The page count pdfinfo reads in a file; -1 when it reads none.
int PdfPageCount(const std::string& path);

}  // namespace testenv
