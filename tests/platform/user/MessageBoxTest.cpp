// Message boxes before the window manager exists: a handler answers them and
// sees text, caption and type; without one a box gets its safe answer and
// its text goes to stderr; AfxMessageBox loads prompts from string resources.
#include "platform/user/MessageBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Resource.h"

namespace {

struct Seen {
    CString text;
    CString caption;
    UINT type = 0;
};

} // namespace

TEST(MessageBox, WithoutAHandlerTheSafeAnswerIsGiven)
{
    struct Row {
        const char* id;
        UINT type;
        int answer;
    };
    const Row rows[] = {
        { "ok", MB_OK, IDOK },
        { "ok-cancel", MB_OKCANCEL, IDCANCEL },
        { "yes-no", MB_YESNO, IDNO },
        { "yes-no-question-default-2", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO },
        { "yes-no-cancel", MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDCANCEL },
        { "retry-cancel", MB_RETRYCANCEL, IDCANCEL },
        { "abort-retry-ignore", MB_ABORTRETRYIGNORE, IDABORT },
        { "information", MB_OK | MB_ICONINFORMATION, IDOK },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBox(nullptr, "Delete the page?", "Kestrav", row.type), row.answer);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find("Delete the page?"), std::string::npos);
    }
}

TEST(MessageBox, AHandlerAnswersAndIsRestored)
{
    std::vector<Seen> outer;
    platform::ScopedMessageBoxHandler outerHandler(
        [&](const CString& text, const CString& caption, UINT type) {
            outer.push_back({ text, caption, type });
            return IDOK;
        });
    {
        std::vector<Seen> inner;
        platform::ScopedMessageBoxHandler innerHandler(
            [&](const CString& text, const CString& caption, UINT type) {
                inner.push_back({ text, caption, type });
                return IDYES;
            });
        EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Kestrav", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
        EXPECT_EQ(AfxMessageBox("Open it?", MB_YESNO), IDYES);
        ASSERT_EQ(inner.size(), 2u);
        EXPECT_EQ(inner[0].text, "Save changes?");
        EXPECT_EQ(inner[0].caption, "Kestrav");
        EXPECT_EQ(inner[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(inner[1].text, "Open it?");
        EXPECT_EQ(inner[1].type, MB_YESNO);
    }
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].text, "Done.");
    EXPECT_EQ(outer[0].type, MB_OK);
}

TEST(MessageBox, AfxMessageBoxLoadsItsPrompt)
{
    static const platform::StringResource strings[] = { { 64001, 17, "Replace the file?" } };
    static const platform::ResourceModule module { "message-box-test", 3, strings, 1 };
    platform::ResourceModuleRegistrar registrar(module);

    std::vector<Seen> seen;
    platform::ScopedMessageBoxHandler handler([&](const CString& text, const CString& caption, UINT type) {
        seen.push_back({ text, caption, type });
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox(64001, MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Replace the file?");
    EXPECT_EQ(seen[0].type, MB_YESNO | MB_ICONQUESTION);
}
