// The reader's tests: a text parsed through a recording builder, with the
// calls, the warnings and the counters to compare.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/xml/RecordingXmlBuilder.h"
#include "xml/XmlParse.h"

namespace xmltest {

class XmlReadFixture : public ::testing::Test {
public:
    // The body inside a document element of the current version.
    static std::string Doc(const std::string& body);

protected:
    // Parses the text (in pieces of nPiece bytes) into builder.
    XmlParseResult Parse(const std::string& text, std::size_t nPiece = 65536);
    // The warning lines of the last parse, each without its line ending.
    std::vector<std::string> Warnings() const;
    // The parse log's text.
    std::string LogText() const;

    CRecordingXmlBuilder builder;
    XmlParseOptions options;
    XmlParseResult result;
    CString strPath = "/tmp/in.tvx";
};

}  // namespace xmltest
