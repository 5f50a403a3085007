// The reader's dispatch: where elements may stand, what is skipped and what
// the warnings and counters say.
#include "tests/xml/XmlReadFixture.h"

namespace xmltest {
namespace {

using ReaderDispatch = XmlReadFixture;

TEST_F(ReaderDispatch, WellFormedTextParses)
{
    Parse(Doc(""));
    EXPECT_TRUE(result.bOk) << result.error.text;
}

}  // namespace
}  // namespace xmltest
