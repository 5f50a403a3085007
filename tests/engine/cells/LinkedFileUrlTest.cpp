// Linked files stored as "file:" URLs: looked for, relocated and confirmed
// exactly as the paths they name, with one question at most. The opener and
// the message box are stand-ins that record what they were asked.
#include "engine/cells/LinkedFiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "tests/engine/cells/FileTree.h"
#include "tests/support/TestEnv.h"

TEST(LinkedFileUrls, AreCheckedAsThePathsTheyName)
{
    const std::string root = testenv::MakeTempDir("linked-url");
    Touch(root + "/docs/a.pdf", 0644);
    Touch(root + "/docs/run.sh", 0755);
    Touch(root + "/maps/b.pdf", 0644);
    Touch(root + "/maps/run4.sh", 0755);
    const CString base = (root + "/maps").c_str();
    const CString here = CString("file://") + root.c_str();

    struct Row {
        const char* id;
        CString stored;
        int answer;            // 0: no question may come
        const char* prompted;  // a word of the question asked
        int result;
        std::string launched;  // empty: nothing starts
    };
    const Row rows[] = {
        {"stored-place", here + "/docs/a.pdf", 0, nullptr, platform::kOpenLaunched, root + "/docs/a.pdf"},
        {"program-no", here + "/docs/run.sh", IDNO, "program", platform::kOpenDeclined, ""},
        {"program-yes", here + "/docs/r%75n.sh", IDYES, "program", platform::kOpenLaunched,
         root + "/docs/run.sh"},
        // Stored on another machine's drive, found beside the document.
        {"relocated-yes", "file:///C:/elsewhere/b.pdf", IDYES, "not found", platform::kOpenLaunched,
         root + "/maps/b.pdf"},
        {"relocated-program-no", "file:///C:/elsewhere/run4.sh", IDNO, "program", platform::kOpenDeclined,
         ""},
        {"malformed", "file:docs/a.pdf", 0, nullptr, SE_ERR_FNF, ""},
        {"bad-escape", here + "/docs/a%2.pdf", 0, nullptr, SE_ERR_FNF, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<std::vector<std::string>> launched;
        const auto previous = platform::SetOpenerForTests([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return platform::kOpenLaunched;
        });
        std::vector<CString> prompts;
        {
            platform::CTestDriver driver;
            driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
                prompts.push_back(text);
                return row.answer ? row.answer : IDNO;
            });
            EXPECT_EQ(ShellOpenLinkedFile(base, row.stored, ""), row.result);
        }
        platform::SetOpenerForTests(previous);

        ASSERT_EQ(prompts.size(), row.answer ? 1u : 0u);
        if (row.answer) {
            EXPECT_GE(prompts[0].Find(row.prompted), 0) << prompts[0];
        }
        if (row.launched.empty()) {
            EXPECT_TRUE(launched.empty());
        } else {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", row.launched}));
        }
    }
}
