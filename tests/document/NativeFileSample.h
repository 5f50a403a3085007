// A small map written by the program's own record code, for the tests of
// damaged native files and the seeds of the document fuzz targets: two
// pages, a group of two boxes, a path shape with text, a connector glued to
// two boxes, a page link and a chunk of a tag the reader keeps as it is.
#pragma once

#include <cstddef>
#include <string>

class CVelmoraDoc;

namespace nativefile {

// The tag and bytes of the kept chunk, as the file carries them.
constexpr char kKeptTag[] = "ZKPT";
constexpr char kKeptData[] = "kept bytes";  // 10 bytes

// Fills a document that has no pages with the sample's pages and shapes.
void BuildSample(CVelmoraDoc& doc);

// The document in the native form: the content, then the chunks; and the
// content alone (the length of the part whose damage refuses the file).
std::string StoreNative(CVelmoraDoc& doc);
std::string StoreContent(CVelmoraDoc& doc);
// The document in the class library's form.
std::string StoreLibraryForm(CVelmoraDoc& doc);

// The sample file: the sample built, stored, given the kept chunk and read
// back, then stored again, so that the chunk is one the program itself
// writes back. Empty when the program cannot read what it wrote.
std::string SampleFile();
// The same map in the class library's form.
std::string SampleLibraryForm();

// A chunk as the file carries it: int size, four tag bytes, the data.
std::string Chunk(const char* pszTag, const std::string& data);

// Reads the native form into the document (content, then chunks when the
// content was taken); true when the content was taken.
bool LoadNative(CVelmoraDoc& doc, const std::string& bytes);

}  // namespace nativefile
