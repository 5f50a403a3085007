// The element handlers' tests: tables of small documents, each with the
// builder calls it gives (of the operations a test names), its warnings and
// its invalid objects.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/xml/XmlReadFixture.h"

namespace xmltest {

struct ReadCase {
    const char* name;
    std::string body;                   // inside the document element
    std::vector<std::string> calls;     // the calls of the named operations, in order
    std::vector<std::string> warnings;  // the warning lines, without their line endings
    int nInvalid = 0;
};

class ElementReadFixture : public XmlReadFixture {
protected:
    // Parses each case's document and compares.
    void Check(const std::vector<ReadCase>& cases, std::initializer_list<const char*> ops);
};

// The body inside one shape of one page (the shape ends before the page).
std::string InShape(const std::string& body, const std::string& type = "Shape");

}  // namespace xmltest
