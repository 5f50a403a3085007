// The element handlers' test tables.
#include "tests/xml/ElementReadFixture.h"

namespace xmltest {

// Runs each row's small document through the reader and compares the recorded calls, warnings and
// invalid count with the row; InShape supplies the markup around a shape's content.
void ElementReadFixture::Check(const std::vector<ReadCase>& cases, std::initializer_list<const char*> ops)
{
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        builder.calls.clear();
        Parse(Doc(c.body));
        // A failed parse leaves Check at once, so later rows are not run.
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls(ops), c.calls);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(result.nInvalidObjects, c.nInvalid);
    }
}

std::string InShape(const std::string& body, const std::string& type)
{
    return "<Pages><Page ID='1'><Shapes><Shape Type='" + type + "' ID='1'>" + body
        + "</Shape></Shapes></Page></Pages>";
}

}  // namespace xmltest
