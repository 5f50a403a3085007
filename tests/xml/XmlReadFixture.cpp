// The reader tests' fixture: parses through the recording builder.
#include "tests/xml/XmlReadFixture.h"

#include <sstream>

#include "tests/support/TestEnv.h"
#include "xml/XmlLog.h"

namespace xmltest {

// Wraps a body in a document element, parses it into the recording builder and keeps the result.
// Warnings and LogText describe the last Parse, so that has to run first.
std::string XmlReadFixture::Doc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavolenDocument Version=\"101\">\n" + body
        + "\n</TavolenDocument>\n";
}

XmlParseResult XmlReadFixture::Parse(const std::string& text, std::size_t nPiece)
{
    // Works on a copy, so the piece size of one call does not stay in the test's options.
    XmlParseOptions parse = options;
    parse.nPiece = nPiece;
    result = ParseXmlText(text, strPath, builder, CXMLLog::Get(), parse);
    // Closed here so that LogText reads a finished file.
    CXMLLog::Get().Close();
    return result;
}

std::vector<std::string> XmlReadFixture::Warnings() const
{
    std::vector<std::string> lines;
    std::istringstream in(static_cast<const char*>(result.strWarnings));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string XmlReadFixture::LogText() const
{
    return testenv::ReadFile(CXMLLog::Folder() + "/" + CXMLLog::kLogName);
}

}  // namespace xmltest
