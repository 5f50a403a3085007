// The embedded item's verbs: the primary and the open verb hand the item's
// data, as a file of their own in the cache folder, to the desktop opener;
// an extension that could leave the folder or hide the name is dropped.
#include "engine/render/EmbeddedItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "platform/os/Opener.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/TestEmbeddedItem.h"

TEST(EmbeddedItemVerbs, HandTheDataToTheDesktopAsAFileOfTheirOwn)
{
    const std::string folder = std::string(std::getenv("HOME")) + "/.cache/kestrav/objects/";
    struct Row {
        const char* id;
        int nVerb;
        const char* pszExtension;
        const char* pszSuffix;  // of the file handed over; null: nothing handed over
    };
    const Row rows[] = {
        {"primary", CEmbeddedItem::kVerbPrimary, "txt", ".txt"},
        {"open", CEmbeddedItem::kVerbOpen, "pdf", ".pdf"},
        {"no-extension", CEmbeddedItem::kVerbOpen, "", ""},
        {"path-in-extension", CEmbeddedItem::kVerbOpen, "/../../x", ""},
        {"dotted-extension", CEmbeddedItem::kVerbOpen, "txt.desktop", ""},
        {"other-verb", 3, "txt", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTestItemHost host;
        CTestEmbeddedItem* pItem = host.NewItem(CString("object data\r\n"), SIZE{100, 100});
        pItem->m_strExtension = row.pszExtension;
        testenv::RecordingOpener opener;
        const int nResult = pItem->DoVerb(row.nVerb);
        if (row.pszSuffix == nullptr) {
            EXPECT_LE(nResult, 32);
            EXPECT_TRUE(opener.calls.empty());
            continue;
        }
        EXPECT_EQ(nResult, platform::kOpenLaunched);
        ASSERT_EQ(opener.calls.size(), 1u);
        ASSERT_EQ(opener.calls[0].size(), 2u);
        const std::string& path = opener.calls[0][1];
        EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
        const std::string name = path.substr(folder.size());
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        const std::string suffix = row.pszSuffix;
        EXPECT_EQ(name.size(), std::string("object-XXXXXX").size() + suffix.size()) << name;
        EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);
        EXPECT_EQ(testenv::ReadFile(path), "object data\r\n");
        // Nothing the data hold can run.
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}
