// The import's progress window and result dialog on the headless host, a
// frame as the main window: the clock and its cap, the window's texts through
// an import's steps, the wait cursor balanced on every path, and the result
// dialog's figures, shown only with warnings, the warnings emptied either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/XmlIds.h"
#include "xml/XmlImportProgress.h"
#include "xml/XmlImportState.h"
#include "xml/XmlProgressDlg.h"
#include "xml/XmlResultDlg.h"

namespace {

constexpr DWORD kHour = 3'600'000;

std::string TextOf(HWND hwnd)
{
    char text[4096] = "";
    ::GetWindowText(hwnd, text, sizeof text);
    return text;
}

class ImportProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                         nullptr);
        m_app.m_pMainWnd = &m_frame;
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
    }

    // The progress window of this test (there is one per import).
    HWND Window() const
    {
        return m_driver.Find({.id = IDC_XML_PROGRESS_CLOCK}) != nullptr ? ::GetParent(Clock()) : nullptr;
    }
    HWND Clock() const { return m_driver.Find({.id = IDC_XML_PROGRESS_CLOCK}); }
    std::string Item(int nID) const { return TextOf(m_driver.Get({.id = nID, .hwndParent = Window()})); }
    // Both windows stand in the middle of the screen.
    static void ExpectCentred(HWND hwnd)
    {
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        EXPECT_NEAR(rc.left + rc.right, ::GetSystemMetrics(SM_CXSCREEN), 1);
        EXPECT_NEAR(rc.top + rc.bottom, ::GetSystemMetrics(SM_CYSCREEN), 1);
    }
    // A picture of the window, for a person to look at, when the variable
    // names a folder.
    void Snapshot(HWND hwnd, const char* name)
    {
        if (const char* dir = std::getenv("KESTRAV_XML_DIALOG_SNAPSHOT")) {
            m_driver.RunUntilIdle();
            EXPECT_TRUE(m_driver.SaveWindowPng(hwnd, (std::string(dir) + "/" + name).c_str()));
        }
    }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Import progress"};
    CWnd m_frame;
};

TEST(XmlProgressClock, WholeSecondsCutAtTheLastSecondOfADay)
{
    struct Case {
        DWORD dwElapsed;
        int nHours, nMinutes, nSeconds;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {999, 0, 0, 0},
        {1000, 0, 0, 1},
        {59'999, 0, 0, 59},
        {60'000, 0, 1, 0},
        {kHour - 1, 0, 59, 59},
        {kHour + 61'000, 1, 1, 1},
        {24 * kHour - 1, 23, 59, 59},
        {24 * kHour, 23, 59, 59},
        {100 * kHour + 5000, 23, 59, 59},
        {0xFFFFFFFFu, 23, 59, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwElapsed);
        const CXMLProgressDlg::Clock clock = CXMLProgressDlg::ClockOf(c.dwElapsed);
        EXPECT_EQ(clock.nHours, c.nHours);
        EXPECT_EQ(clock.nMinutes, c.nMinutes);
        EXPECT_EQ(clock.nSeconds, c.nSeconds);
    }
}

// The clock shows a value above 59 as 60 and keeps the value given.
TEST_F(ImportProgressTest, TheClockShowsTwoDigitsEachAtMostSixty)
{
    CXMLProgressDlg dlg;
    ASSERT_TRUE(dlg.Create(&m_frame));
    struct Case {
        int h, m, s;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, 0, "00:00:00"},
        {1, 2, 3, "01:02:03"},
        {23, 59, 59, "23:59:59"},
        {75, 60, 61, "60:60:60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        dlg.SetClock(c.h, c.m, c.s);
        EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), c.shown);
        EXPECT_EQ(dlg.GetHours(), c.h);
        EXPECT_EQ(dlg.GetMinutes(), c.m);
        EXPECT_EQ(dlg.GetSeconds(), c.s);
    }
}

// The window as the template makes it: hidden, the resource texts, owned by
// the main frame.
TEST_F(ImportProgressTest, TheTemplateMakesAHiddenWindowOfTheFrame)
{
    CXMLProgressDlg dlg;
    ASSERT_TRUE(dlg.Create(&m_frame));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(::GetParent(dlg.GetSafeHwnd()), m_frame.GetSafeHwnd());
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CAPTION), " Some process ");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_TEXT), "Static");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK_LABEL), "Elapsed time:");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), "00:00:00");
    ExpectCentred(dlg.GetSafeHwnd());
}

// An import's steps: shown with the parse's texts and the wait cursor, the
// clock kept by the timer while messages flow, the line, the passes after
// the parse, then hidden with the clock's time given to the report.
TEST_F(ImportProgressTest, ThroughAnImportsSteps)
{
    CXMLImportReport report;
    CXMLImportProgress progress;
    EXPECT_FALSE(progress.IsShown());
    progress.Show();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(progress.IsShown());
    EXPECT_TRUE(::IsWindowVisible(Window()));
    EXPECT_EQ(::GetParent(Window()), m_frame.GetSafeHwnd());
    EXPECT_EQ(m_app.GetWaitCursorCount(), 1);
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CAPTION), " Parsing XML file... ");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_TEXT), "Preparing...");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), "00:00:00");

    m_driver.Advance(65'500);
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), "00:01:05");

    m_driver.Host().AdvanceClock(kHour + 2000);
    progress.ShowLine(12000);
    EXPECT_EQ(Item(IDC_XML_PROGRESS_TEXT), "Current line:      12000");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), "01:01:07");
    Snapshot(Window(), "xml-progress.png");

    progress.ShowPostBuild();
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CAPTION), " Post build step ");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_TEXT), "This will take a few seconds...");

    m_driver.Host().AdvanceClock(3000);
    progress.Hide(report);
    EXPECT_FALSE(progress.IsShown());
    EXPECT_FALSE(::IsWindowVisible(Window()));
    EXPECT_EQ(m_app.GetWaitCursorCount(), 0);
    EXPECT_EQ(report.nHours, 1);
    EXPECT_EQ(report.nMinutes, 1);
    EXPECT_EQ(report.nSeconds, 10);
}

// A parse of more than a day reports 23:59:59.
TEST_F(ImportProgressTest, ADayLongImportStopsTheClockAtTheDaysLastSecond)
{
    CXMLImportReport report;
    CXMLImportProgress progress;
    progress.ShowLine(1000);
    for (const DWORD dwStep : {23 * kHour, 2 * kHour, 50 * kHour}) {
        m_driver.Host().AdvanceClock(dwStep);
        progress.ShowLine(2000);
    }
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), "23:59:59");
    progress.Hide(report);
    EXPECT_EQ(CXMLResultDlg::FormatTime(report.nHours, report.nMinutes, report.nSeconds), "23:59:59");
}

// The first line shown shows the window, with the clock started then.
TEST_F(ImportProgressTest, TheFirstLineShowsTheWindow)
{
    CXMLImportProgress progress;
    progress.ShowLine(1001);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(progress.IsShown());
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CAPTION), " Parsing XML file... ");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_TEXT), "Current line:       1001");
    EXPECT_EQ(Item(IDC_XML_PROGRESS_CLOCK), "00:00:00");
    EXPECT_EQ(m_app.GetWaitCursorCount(), 1);
    CXMLImportReport report;
    progress.Hide(report);
    EXPECT_EQ(m_app.GetWaitCursorCount(), 0);
}

// A short import never shows the window: the passes show nothing, the
// report keeps 00:00:00 and the wait cursor is not taken back from others.
TEST_F(ImportProgressTest, AShortImportShowsNothing)
{
    m_app.BeginWaitCursor();
    CXMLImportReport report;
    {
        CXMLImportProgress progress;
        m_driver.Host().AdvanceClock(5000);
        progress.ShowPostBuild();
        progress.Hide(report);
        EXPECT_FALSE(progress.IsShown());
    }
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(m_app.GetWaitCursorCount(), 1);
    EXPECT_EQ(CXMLResultDlg::FormatTime(report.nHours, report.nMinutes, report.nSeconds), "00:00:00");
    m_app.EndWaitCursor();
}

// An import left by an exception, before Hide: its window goes with it, and
// its wait cursor too.
TEST_F(ImportProgressTest, AnImportLeftUnhiddenTakesItsWindowAndCursor)
{
    {
        CXMLImportProgress progress;
        progress.Show();
        ASSERT_NE(Window(), nullptr);
    }
    m_driver.RunUntilIdle();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(m_app.GetWaitCursorCount(), 0);
    // Nothing fires for the window gone.
    m_driver.Advance(3000);
}

// Each import has its own window; the earlier one's is gone.
TEST_F(ImportProgressTest, EachImportHasItsOwnWindow)
{
    for (int nImport = 0; nImport < 2; ++nImport) {
        SCOPED_TRACE(nImport);
        CXMLImportReport report;
        CXMLImportProgress progress;
        progress.Show();
        EXPECT_EQ(m_driver.FindAll({.id = IDC_XML_PROGRESS_CLOCK}).size(), 1u);
        progress.Hide(report);
    }
    EXPECT_EQ(Window(), nullptr);
}

class ImportResultTest : public ImportProgressTest {
protected:
    static CXMLImportReport Report()
    {
        CXMLImportReport report;
        report.nHours = 1;
        report.nMinutes = 2;
        report.nSeconds = 3;
        report.nTotalLines = 45678;
        report.nPages = 3;
        report.nShapes = 1234;
        report.nWarnings = 2;
        report.nInvalidObjects = 1;
        report.bTemplateUsed = true;
        report.bSucceeded = true;
        report.strTitle = "Plans & Ideas";
        return report;
    }
};

// The figures, each where it belongs; the warnings in the log box, and
// emptied as the dialog opens; Close ends it.
TEST_F(ImportResultTest, ShowsTheFiguresAndTheWarnings)
{
    struct Case {
        const char* id;
        bool bSucceeded;
        bool bTemplate;
        const char* state;
        const char* templ;
    };
    const Case cases[] = {
        {"succeeded from a template", true, true, "ready", "YES"},
        {"failed without one", false, false, "error", "NO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CXMLImportReport report = Report();
        report.bSucceeded = c.bSucceeded;
        report.bTemplateUsed = c.bTemplate;
        CString strWarnings = "WARNING: first.Line: 4\r\nWARNING: second.Line: 9\r\n";
        int nShown = 0;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            ++nShown;
            auto item = [&](int nID) { return TextOf(m_driver.Get({.id = nID, .hwndParent = hDlg})); };
            EXPECT_EQ(TextOf(hDlg), "XML parsing result");
            ExpectCentred(hDlg);
            EXPECT_EQ(item(IDC_XML_RESULT_LOG), "WARNING: first.Line: 4\r\nWARNING: second.Line: 9\r\n");
            EXPECT_TRUE(strWarnings.IsEmpty());
            EXPECT_EQ(item(IDC_XML_RESULT_TOTAL_LINES), "45678");
            EXPECT_EQ(item(IDC_XML_RESULT_TIME), "01:02:03");
            EXPECT_EQ(item(IDC_XML_RESULT_STATE), c.state);
            EXPECT_EQ(item(IDC_XML_RESULT_TITLE), "Plans & Ideas");
            EXPECT_EQ(item(IDC_XML_RESULT_PAGES), "3");
            EXPECT_EQ(item(IDC_XML_RESULT_SHAPES), "1234");
            EXPECT_EQ(item(IDC_XML_RESULT_LINES), "45678");
            EXPECT_EQ(item(IDC_XML_RESULT_TEMPLATE), c.templ);
            EXPECT_EQ(item(IDC_XML_RESULT_WARNINGS), "2");
            EXPECT_EQ(item(IDC_XML_RESULT_INVALID), "1");
            // The labels keep their texts.
            EXPECT_EQ(item(IDC_XML_RESULT_PAGES_LABEL), "Pages:");
            EXPECT_EQ(item(IDC_XML_RESULT_INVALID_LABEL), "Invalid objects:");
            EXPECT_EQ(item(IDC_XML_RESULT_STATISTIC), " Statistic ");
            const HWND hLog = m_driver.Get({.id = IDC_XML_RESULT_LOG, .hwndParent = hDlg});
            EXPECT_NE(static_cast<UINT>(::GetWindowLong(hLog, GWL_STYLE)) & ES_READONLY, 0u);
            if (c.bSucceeded)
                Snapshot(hDlg, "xml-result.png");
            const HWND hClose = m_driver.Get({.id = IDOK, .hwndParent = hDlg});
            EXPECT_EQ(TextOf(hClose), "Close");
            // Not the log, which would show its text all selected.
            EXPECT_EQ(m_driver.Focus(), hClose);
            m_driver.Click(hClose, {5, 5});
        });
        ShowImportResult(report, strWarnings);
        EXPECT_EQ(nShown, 1);
        EXPECT_TRUE(strWarnings.IsEmpty());
        EXPECT_EQ(m_driver.FindAll({.caption = CString("XML parsing result")}).size(), 0u);
    }
}

// Without warnings no dialog opens, whether the import succeeded or not;
// the warning text is emptied all the same. (An unanswered dialog would
// fail the test.)
TEST_F(ImportResultTest, NoWarningsNoDialog)
{
    for (const bool bSucceeded : {true, false}) {
        SCOPED_TRACE(bSucceeded);
        CXMLImportReport report = Report();
        report.nWarnings = 0;
        report.bSucceeded = bSucceeded;
        CString strWarnings = "left over";
        ShowImportResult(report, strWarnings);
        EXPECT_TRUE(strWarnings.IsEmpty());
    }
}

// A hook set answers in place of the dialog, given what it would show; the
// warnings are emptied after it; an import without warnings calls nothing.
TEST_F(ImportResultTest, AHookAnswersInsteadOfTheDialog)
{
    std::vector<std::string> answered;
    const ImportResultHook previous =
        SetImportResultHook([&](const CXMLImportReport& report, const CString& strWarnings) {
            answered.push_back(std::string(static_cast<LPCTSTR>(report.strTitle)) + "|"
                               + static_cast<LPCTSTR>(strWarnings));
        });
    for (const int nWarnings : {1, 0}) {
        CXMLImportReport report = Report();
        report.nWarnings = nWarnings;
        CString strWarnings = "WARNING: x.Line: 1\r\n";
        ShowImportResult(report, strWarnings);
        EXPECT_TRUE(strWarnings.IsEmpty());
    }
    SetImportResultHook(previous);
    EXPECT_EQ(answered, std::vector<std::string>{"Plans & Ideas|WARNING: x.Line: 1\r\n"});
}

// Escape and the close box end it as Close does.
TEST_F(ImportResultTest, EscapeAndTheCloseBoxEndIt)
{
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Escape" : "WM_CLOSE");
        CXMLImportReport report = Report();
        CString strWarnings = "WARNING: x.Line: 1\r\n";
        int nShown = 0;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            ++nShown;
            if (bEscape)
                m_driver.PressKey(VK_ESCAPE);
            else
                ::PostMessage(hDlg, WM_CLOSE, 0, 0);
        });
        ShowImportResult(report, strWarnings);
        EXPECT_EQ(nShown, 1);
        EXPECT_TRUE(strWarnings.IsEmpty());
    }
}

}  // namespace
