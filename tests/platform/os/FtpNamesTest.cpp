// The names the FTP dialog gives a server: plain file names, and folders of
// plain names. Anything the server could read as another name, another
// folder or another command is refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/FtpTransfer.h"

namespace {

TEST(FtpNames, OnlyPlainNamesPass)
{
    struct Case {
        const char* id;
        std::string name;
        bool bFile;    // a file name
        bool bFolder;  // a folder path
    };
    const Case cases[] = {
        {"plain", "plan.tvd", true, true},
        {"blank and dots inside", "my map..v2 .tvd", true, true},
        {"hidden", ".profile", true, true},
        {"8-bit", "Ma\xC3\xA7\xC3\xA3o.tvd", true, true},
        {"empty", "", false, true},
        {"dot", ".", false, false},
        {"dot dot", "..", false, false},
        {"slash", "a/b", false, true},
        {"backslash", "a\\b", false, false},
        {"CR LF and a command", "a\r\nDELE b", false, false},
        {"tab", "a\tb", false, false},
        {"DEL", std::string("a\x7F"), false, false},
        {"absolute", "/pub/maps", false, true},
        {"trailing and doubled slashes", "pub//maps/", false, true},
        {"dot dot inside", "pub/../etc", false, false},
        {"dot inside", "pub/./maps", false, false},
        {"root", "/", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(platform::IsPlainFtpName(c.name), c.bFile);
        EXPECT_EQ(platform::IsPlainFtpFolder(c.name), c.bFolder);
    }
}

}  // namespace
