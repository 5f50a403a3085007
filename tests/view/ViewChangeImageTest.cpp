// Change Image (1241) through the real view: the "Central Theme" dialog
// opens over the view only for a selected central theme, and Cancel or OK
// without a picture leave the page and the undo history as they were.
#include <gtest/gtest.h>

#include <string>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/PictureChooser.h"
#include "platform/user/Keyboard.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr UINT kIdChangeImage = 1241;

std::string TextOf(HWND hwnd)
{
    char sz[256] = {};
    GetWindowText(hwnd, sz, sizeof sz);
    return sz;
}

class ViewChangeImage : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        // No topical sets: nothing is chosen unless the test chooses it.
        const std::string strDir = testenv::MakeTempDir("changeimage");
        SetPictureChooserFolders(
            {[strDir] { return CString(strDir.c_str()); }, [strDir] { return CString(strDir.c_str()); }});
    }
    void TearDown() override
    {
        SetPictureChooserFolders({});
        ViewFixture::TearDown();
    }
    int Members() { return Page()->GetRootGroup()->GetMemberCount(); }
    bool CanUndo() { return View()->GetDocument()->GetDrawing()->GetUndoHistory()->CanUndo() != FALSE; }
};

TEST_F(ViewChangeImage, DialogOnlyForAThemeAndNothingChosenChangesNothing)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    CShape* pPlain = AddBox(100, 100, 120, 60, "Plain");

    // No theme first: no dialog (one nobody answered would fail the test).
    View()->DeselectAll();
    View()->SelectShape(pPlain);
    View()->OnCmdMsg(kIdChangeImage, CN_COMMAND, nullptr, nullptr);

    struct Case {
        const char* id;
        UINT nKey;
    };
    const Case cases[] = {{"Cancel", VK_ESCAPE}, {"OK without a picture", VK_RETURN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll();
        View()->SelectShape(pTheme);
        int nShown = 0;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            ++nShown;
            EXPECT_EQ(TextOf(hDlg), "Central Theme");
            m_driver.PressKey(c.nKey);
        });
        View()->OnCmdMsg(kIdChangeImage, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(nShown, 1);
        EXPECT_EQ(Members(), 2);
        EXPECT_EQ(Page()->GetRootGroup()->GetMember(0), pTheme);
        EXPECT_FALSE(CanUndo());
    }
}

}  // namespace
}  // namespace viewtest
