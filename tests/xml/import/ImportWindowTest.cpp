// The window of an imported map, through the program's two ways in (File
// Open of an exchange file and File Import XML): it shows only once the
// file is read. A file that fails tells its message over the program as it
// was, with no window of the half-read map, and leaves no document; one that
// is read shows its map as the active window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "resources/KestravIds.h"
#include "tests/xml/import/ImportFixture.h"

namespace xmlimport {
namespace {

constexpr const char* kGoodFile =
    "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n"
    "<DocumentProperties><Title>Plans</Title></DocumentProperties>\n</TavolenDocument>\n";
// Breaks off inside its pages: the read fails once the document is made.
constexpr const char* kBrokenFile =
    "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n"
    "<DocumentProperties><Title>Plans</Title></DocumentProperties>\n<Pages>\n<Page ID='1'>\n";

class ImportWindowTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Each message records the map windows in sight as it shows.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(static_cast<LPCTSTR>(text));
            m_framesAtBox.push_back(VisibleFrames());
            return IDOK;
        });
    }
    std::vector<CChildFrame*> VisibleFrames()
    {
        std::vector<CChildFrame*> frames;
        for (CChildFrame* pFrame : App().m_childFrames)
            if (pFrame->IsWindowVisible())
                frames.push_back(pFrame);
        return frames;
    }
    CWnd* ActiveFrame() { return MainFrame()->MDIGetActive(); }

    struct Way {
        const char* id;
        std::function<void(ImportWindowTest&, const std::string&)> open;
    };
    static std::vector<Way> Ways()
    {
        return {
            {"File Open",
             [](ImportWindowTest& t, const std::string& path) {
                 t.App().OpenFileByType(path.c_str(), nullptr, TRUE);
             }},
            {"File Import XML",
             [](ImportWindowTest& t, const std::string& path) {
                 t.AnswerFileDialog(path);
                 t.MainFrame()->SendMessage(WM_COMMAND, ID_FILE_IMPORT_XML);
             }},
        };
    }

    std::vector<std::vector<CChildFrame*>> m_framesAtBox;
};

TEST_F(ImportWindowTest, AFileThatFailsShowsNoWindowOfItsMap)
{
    const std::string path = WriteFile("broken.tvx", kBrokenFile);
    ASSERT_NE(App().NewDocument(), nullptr);
    m_driver.RunUntilIdle();
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.id);
        m_boxes.clear();
        m_framesAtBox.clear();
        const std::vector<CVelmoraDoc*> docsBefore = Documents();
        const std::vector<CChildFrame*> framesBefore = VisibleFrames();
        CWnd* pActiveBefore = ActiveFrame();
        way.open(*this, path);
        m_driver.RunUntilIdle();
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_framesAtBox[0], framesBefore) << "no window of the half-read map behind the message";
        EXPECT_EQ(Documents(), docsBefore);
        EXPECT_EQ(VisibleFrames(), framesBefore);
        EXPECT_EQ(ActiveFrame(), pActiveBefore);
    }
}

TEST_F(ImportWindowTest, AFileThatIsReadShowsItsMapAsTheActiveWindow)
{
    const std::string path = WriteFile("good.tvx", kGoodFile);
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.id);
        const std::vector<CVelmoraDoc*> docsBefore = Documents();
        way.open(*this, path);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(m_boxes.empty());
        const std::vector<CVelmoraDoc*> docs = Documents();
        ASSERT_EQ(docs.size(), docsBefore.size() + 1);
        CVelmoraDoc* pNew = docs.back();
        POSITION pos = pNew->GetFirstViewPosition();
        CView* pView = pNew->GetNextView(pos);
        ASSERT_NE(pView, nullptr);
        CFrameWnd* pFrame = pView->GetParentFrame();
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_EQ(ActiveFrame(), pFrame);
        pNew->SetModifiedFlag(FALSE);
        pNew->OnCloseDocument();
        m_driver.RunUntilIdle();
    }
}

}  // namespace
}  // namespace xmlimport
