// What the import hands the result dialog: only an import that read its
// file and warned shows it; a file that could not be read is told in one
// message and nothing else. The warnings reach it whole and are gone
// afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/Window.h"
#include "resources/XmlIds.h"
#include "tests/xml/import/ImportFixture.h"
#include "xml/XmlImportProgress.h"
#include "xml/XmlImportState.h"

namespace {

struct Shown {
    CXMLImportReport report;
    std::string strWarnings;
};

class ImportResultFlowTest : public xmlimport::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        SetImportResultHook([this](const CXMLImportReport& report, const CString& strWarnings) {
            m_shown.push_back({report, static_cast<LPCTSTR>(strWarnings)});
        });
    }
    std::vector<Shown> m_shown;
};

TEST_F(ImportResultFlowTest, OnlyAnImportThatWarnedShowsItsResult)
{
    struct Case {
        const char* id;
        const char* text;
        bool bDialog;
        bool bSucceeded;
        size_t nBoxes;
    };
    const Case cases[] = {
        {"no warning",
         "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n"
         "<DocumentProperties><Title>Plans</Title></DocumentProperties>\n</TavolenDocument>\n",
         false, true, 0},
        {"a misplaced element",
         "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n"
         "<DocumentProperties><Title>Plans</Title></DocumentProperties>\n"
         "<Pages><PageWidth>5</PageWidth></Pages>\n</TavolenDocument>\n",
         true, true, 0},
        {"a warning, then the file breaks off",
         "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n"
         "<DocumentProperties><Title>Plans</Title></DocumentProperties>\n"
         "<Pages><PageWidth>5</PageWidth></Pages>\n<Pages>\n",
         false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_shown.clear();
        m_boxes.clear();
        ImportText(c.text, "result.tvx");
        EXPECT_EQ(m_bImported, c.bSucceeded);
        ASSERT_EQ(m_boxes.size(), c.nBoxes);
        if (c.nBoxes != 0)
            EXPECT_NE(m_boxes[0].find("ends early"), std::string::npos) << m_boxes[0];
        ASSERT_EQ(m_shown.size(), c.bDialog ? 1u : 0u);
        if (!c.bDialog)
            continue;
        const Shown& shown = m_shown[0];
        EXPECT_EQ(shown.report.bSucceeded, c.bSucceeded);
        EXPECT_EQ(shown.report.nWarnings, 1);
        EXPECT_EQ(shown.report.nInvalidObjects, 1);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(shown.report.strTitle)), "Plans");
        // The total is taken at the document's end tag.
        EXPECT_EQ(shown.report.nTotalLines, c.bSucceeded ? 5 : 0);
        EXPECT_NE(shown.strWarnings.find("WARNING: "), std::string::npos) << shown.strWarnings;
        // A short file never shows the progress window: no time.
        EXPECT_EQ(shown.report.nHours + shown.report.nMinutes + shown.report.nSeconds, 0);
    }
}

// A file of more than a thousand lines shows the progress window while it
// is read: when the result comes (a warning at its end) the window is there,
// hidden; it goes with the import, and the wait cursor too.
TEST_F(ImportResultFlowTest, ALongFileShowsTheProgressWindowOnlyWhileItRuns)
{
    std::string text =
        "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n<Pages>\n<Page ID='1'>\n<Shapes>\n";
    for (int i = 1; i <= 600; ++i)
        text += "<Shape ID='" + std::to_string(i) + "' Type='Shape'>\n</Shape>\n";
    text += "</Shapes>\n</Page>\n<PageWidth>5</PageWidth>\n</Pages>\n</TavolenDocument>\n";
    int nWindows = -1;
    bool bVisible = true;
    SetImportResultHook([&](const CXMLImportReport&, const CString&) {
        const HWND hLabel = m_driver.Find({.id = IDC_XML_PROGRESS_CLOCK_LABEL});
        nWindows = static_cast<int>(m_driver.FindAll({.id = IDC_XML_PROGRESS_CLOCK_LABEL}).size());
        bVisible = hLabel != nullptr && ::IsWindowVisible(::GetParent(hLabel));
    });
    ImportText(text, "long.tvx");
    EXPECT_TRUE(m_bImported);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(nWindows, 1);
    EXPECT_FALSE(bVisible);
    EXPECT_EQ(m_driver.Find({.id = IDC_XML_PROGRESS_CLOCK_LABEL}), nullptr);
    EXPECT_EQ(App().GetWaitCursorCount(), 0);
}

}  // namespace
