// The Print and Print Setup dialogs run through the test driver over a list
// of printers of the test's own: the printer chosen with its state and
// location, the page range (reversed, 0 and past the end), "Print to file",
// the reason shown when only the file printer is there, Print Setup's
// paper, orientation and scale (out of range refused), the blocks read and
// written, the default printer's record, Cancel and the test switch.
#include "platform/user/PrintDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/Resource.h"
#include "platform/gdi/PrinterList.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/ModalLoop.h"
#include "resources/PlatformIds.h"
#include "tests/platform/user/WindowFixture.h"

using namespace platform;

namespace {

constexpr const char* kLongName = "Third Floor Colour Laser With A Very Long Queue Name";

PrinterMedia Media(const char* name, short nCode, LONG cx, LONG cy)
{
    PrinterMedia media;
    media.strName = name;
    media.strDisplay = name;
    media.nPaperCode = nCode;
    media.size = {cx, cy};
    media.rcMargins = {42, 42, 42, 42};
    return media;
}

PrinterInfo Printer(const char* name, const char* state, const char* location, bool bDefault = false)
{
    PrinterInfo info;
    info.strName = name;
    info.strState = state;
    info.strLocation = location;
    info.strPort = std::string("ipp://localhost/printers/") + name;
    info.bDefault = bDefault ? TRUE : FALSE;
    info.media = {Media("A4", DMPAPER_A4, 2100, 2970), Media("Photo 10x15 cm", 0, 1000, 1500)};
    return info;
}

PrinterInfo FilePrinter()
{
    PrinterInfo info;
    info.strName = kFilePrinterName;
    info.strState = "Idle";
    info.strPort = kFilePrinterPort;
    info.bFilePrinter = TRUE;
    info.media = {Media("A4", DMPAPER_A4, 2100, 2970)};
    return info;
}

CString TextOf(HWND hDlg, int nId)
{
    char text[256] = "";
    GetDlgItemText(hDlg, nId, text, sizeof text);
    return text;
}

// What the blocks of a record hold.
struct Blocks {
    std::string strDevice;  // the device names' device
    std::string strPort;
    DEVMODE dm{};
};

Blocks Read(const PRINTDLG& pd)
{
    Blocks blocks;
    const auto* pBytes = static_cast<const char*>(GlobalLock(pd.hDevNames));
    const auto* pNames = reinterpret_cast<const DEVNAMES*>(pBytes);
    blocks.strDevice = pBytes + pNames->wDeviceOffset;
    blocks.strPort = pBytes + pNames->wOutputOffset;
    GlobalUnlock(pd.hDevNames);
    std::memcpy(&blocks.dm, GlobalLock(pd.hDevMode), sizeof(DEVMODE));
    GlobalUnlock(pd.hDevMode);
    return blocks;
}

class PrintDialogs : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        printers = {Printer("Office", "Idle", "Room 2", true), Printer(kLongName, "Stopped", "Third floor"),
                    FilePrinter()};
        SetPrintDialogPrintersForTest(&printers);
        owner = MakeTop("Owner");
        pd.hwndOwner = owner;
        pd.nMinPage = 1;
        pd.nMaxPage = 5;
        pd.nFromPage = 1;
        pd.nToPage = 5;
    }
    void TearDown() override
    {
        SetPrintDialogPrintersForTest(nullptr);
        ResetPrinters();
        if (pd.hDevMode != nullptr)
            GlobalFree(pd.hDevMode);
        if (pd.hDevNames != nullptr)
            GlobalFree(pd.hDevNames);
        if (pd.hDC != nullptr)
            DeleteDC(pd.hDC);
        WindowTest::TearDown();
    }
    BOOL Run(const std::function<void(HWND)>& answer)
    {
        m_driver.AnswerModal(ModalKind::Dialog, answer);
        return PrintDlg(&pd);
    }
    void Press(HWND hDlg, int nId)
    {
        const HWND hItem = GetDlgItem(hDlg, nId);
        ASSERT_NE(hItem, nullptr) << nId;
        RECT rc;
        GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    static void Choose(HWND hDlg, int nCombo, int nIndex)
    {
        SendDlgItemMessage(hDlg, nCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(nCombo | (CBN_SELCHANGE << 16)),
                    reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nCombo)));
    }
    static int Chosen(HWND hDlg, int nCombo)
    {
        return static_cast<int>(SendDlgItemMessage(hDlg, nCombo, CB_GETCURSEL, 0, 0));
    }

    std::vector<PrinterInfo> printers;
    HWND owner = nullptr;
    PRINTDLG pd;
};

}  // namespace

// The default printer is chosen first; choosing another shows its state and
// location, and the device names hold its whole name while the device mode
// holds what fits.
TEST_F(PrintDialogs, ChoosesAPrinterWithItsStateAndLocation)
{
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(Chosen(hDlg, IDC_PRINT_PRINTER), 0);
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETCOUNT, 0, 0), 3);
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_STATE), "Idle");
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_LOCATION), "Room 2");
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_NOTE), "");
        Choose(hDlg, IDC_PRINT_PRINTER, 1);
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_STATE), "Stopped");
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_LOCATION), "Third floor");
        Press(hDlg, IDOK);
    }));
    const Blocks blocks = Read(pd);
    EXPECT_EQ(blocks.strDevice, kLongName);
    EXPECT_EQ(blocks.strPort, printers[1].strPort);
    EXPECT_EQ(std::string(blocks.dm.dmDeviceName), std::string(kLongName).substr(0, CCHDEVICENAME - 1));
    EXPECT_EQ(blocks.dm.dmSize, sizeof(DEVMODE));
    EXPECT_EQ(pd.Flags & (PD_PAGENUMS | PD_PRINTTOFILE), 0u);

    // Shown again, the blocks choose the printer they name.
    ASSERT_TRUE(Run([&](HWND hDlg) {
                    EXPECT_EQ(Chosen(hDlg, IDC_PRINT_PRINTER), 1);
                    Press(hDlg, IDCANCEL);
                })
                == FALSE);
}

// A range typed backwards means the same pages; 0, a page past the last,
// and a blank field are refused with a message naming the document's pages,
// and the dialog stays.
TEST_F(PrintDialogs, PageRanges)
{
    struct Row {
        const char* id;
        const char* from;
        const char* to;
        bool bAccepted;
        WORD nFrom;
        WORD nTo;
    };
    const Row rows[] = {
        {"in order", "2", "4", true, 2, 4}, {"reversed", "4", "2", true, 2, 4},
        {"one page", "5", "5", true, 5, 5}, {"from 0", "0", "3", false, 0, 0},
        {"to 0", "1", "0", false, 0, 0},    {"past the end", "2", "6", false, 0, 0},
        {"blank", "", "3", false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        pd.Flags = 0;
        pd.nFromPage = 1;
        pd.nToPage = 5;
        CString boxText;
        bool bStayed = false;
        const BOOL bResult = Run([&](HWND hDlg) {
            Press(hDlg, IDC_PRINT_PAGES);
            SetDlgItemText(hDlg, IDC_PRINT_FROM, row.from);
            SetDlgItemText(hDlg, IDC_PRINT_TO, row.to);
            if (!row.bAccepted) {
                m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
                    boxText = text;
                    return IDOK;
                });
            }
            Press(hDlg, IDOK);
            if (IsWindowVisible(hDlg)) {
                bStayed = true;
                Press(hDlg, IDCANCEL);
            }
        });
        EXPECT_EQ(bResult, row.bAccepted ? TRUE : FALSE);
        EXPECT_EQ(bStayed, !row.bAccepted);
        if (row.bAccepted) {
            EXPECT_NE(pd.Flags & PD_PAGENUMS, 0u);
            EXPECT_EQ(pd.nFromPage, row.nFrom);
            EXPECT_EQ(pd.nToPage, row.nTo);
        } else {
            EXPECT_NE(std::string(boxText).find("1 to 5"), std::string::npos) << boxText;
            EXPECT_EQ(pd.nFromPage, 1);
            EXPECT_EQ(pd.nToPage, 5);
        }
    }
}

// "Print to file" reaches the flags; the file printer prints to nothing
// else, so there it is checked and cannot be cleared.
TEST_F(PrintDialogs, PrintToFile)
{
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PRINT_TO_FILE), static_cast<UINT>(BST_UNCHECKED));
        Press(hDlg, IDC_PRINT_TO_FILE);
        Press(hDlg, IDOK);
    }));
    EXPECT_NE(pd.Flags & PD_PRINTTOFILE, 0u);
    EXPECT_EQ(pd.Flags & PD_PAGENUMS, 0u);

    pd.Flags = 0;
    ASSERT_TRUE(Run([&](HWND hDlg) {
        Choose(hDlg, IDC_PRINT_PRINTER, 2);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PRINT_TO_FILE), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_TO_FILE)));
        // Back on a printer the box is the user's again.
        Choose(hDlg, IDC_PRINT_PRINTER, 0);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PRINT_TO_FILE), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_TO_FILE)));
        Choose(hDlg, IDC_PRINT_PRINTER, 2);
        Press(hDlg, IDOK);
    }));
    EXPECT_NE(pd.Flags & PD_PRINTTOFILE, 0u);
    const Blocks blocks = Read(pd);
    EXPECT_EQ(blocks.strDevice, kFilePrinterName);
    EXPECT_EQ(blocks.strPort, kFilePrinterPort);
}

// With no print service or no printers only the file printer is listed,
// with the reason, in both dialogs.
TEST_F(PrintDialogs, OnlyTheFilePrinterWithTheReason)
{
    const std::vector<PrinterInfo> onlyFile = {FilePrinter()};
    struct Row {
        PrinterListState state;
        UINT nReason;
        DWORD flags;
    };
    for (const Row& row : {Row{PrinterListState::kNoService, IDS_PRINTDLG_NO_SERVICE, 0},
                           Row{PrinterListState::kNoPrinters, IDS_PRINTDLG_NO_PRINTERS, 0},
                           Row{PrinterListState::kNoService, IDS_PRINTDLG_NO_SERVICE, PD_PRINTSETUP}}) {
        SCOPED_TRACE(row.nReason);
        SetPrintDialogPrintersForTest(&onlyFile, row.state);
        CString reason;
        ASSERT_TRUE(AfxLoadString(row.nReason, reason));
        pd.Flags = row.flags;
        ASSERT_TRUE(Run([&](HWND hDlg) {
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETCOUNT, 0, 0), 1);
            EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_NOTE), reason);
            Press(hDlg, IDOK);
        }));
        EXPECT_EQ(Read(pd).strDevice, kFilePrinterName);
    }
}

// Print Setup: landscape, the second paper (no paper code: its width and
// length) and a scale reach the device mode; the printer stays.
TEST_F(PrintDialogs, SetupInLandscapeWithAPaperAndAScale)
{
    pd.Flags = PD_PRINTSETUP;
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PAPER, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PRINT_PORTRAIT), static_cast<UINT>(BST_CHECKED));
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_SCALE), "100");
        Press(hDlg, IDC_PRINT_LANDSCAPE);
        Choose(hDlg, IDC_PRINT_PAPER, 1);
        SetDlgItemText(hDlg, IDC_PRINT_SCALE, "250");
        Press(hDlg, IDOK);
    }));
    Blocks blocks = Read(pd);
    EXPECT_EQ(blocks.strDevice, "Office");
    EXPECT_EQ(blocks.dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(blocks.dm.dmScale, 250);
    EXPECT_EQ(blocks.dm.dmFields & DM_PAPERSIZE, 0u);
    EXPECT_NE(blocks.dm.dmFields & DM_PAPERWIDTH, 0u);
    EXPECT_EQ(blocks.dm.dmPaperWidth, 1000);
    EXPECT_EQ(blocks.dm.dmPaperLength, 1500);

    // Shown again it starts from the blocks; A4 goes back as its code.
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PRINT_LANDSCAPE), static_cast<UINT>(BST_CHECKED));
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_SCALE), "250");
        Choose(hDlg, IDC_PRINT_PAPER, 0);
        Press(hDlg, IDOK);
    }));
    blocks = Read(pd);
    EXPECT_EQ(blocks.dm.dmPaperSize, DMPAPER_A4);
    EXPECT_NE(blocks.dm.dmFields & DM_PAPERSIZE, 0u);
    EXPECT_EQ(blocks.dm.dmFields & DM_PAPERWIDTH, 0u);
}

// The scale takes 10 to 400 per cent; anything else is refused and the
// dialog stays.
TEST_F(PrintDialogs, ScaleOutOfRangeIsRefused)
{
    struct Row {
        const char* text;
        bool bAccepted;
    };
    for (const Row& row : {Row{"10", true}, Row{"400", true}, Row{"9", false}, Row{"401", false},
                           Row{"0", false}, Row{"", false}, Row{"9999", false}}) {
        SCOPED_TRACE(row.text);
        pd.Flags = PD_PRINTSETUP;
        bool bBox = false;
        const BOOL bResult = Run([&](HWND hDlg) {
            SetDlgItemText(hDlg, IDC_PRINT_SCALE, row.text);
            if (!row.bAccepted) {
                m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
                    bBox = true;
                    return IDOK;
                });
            }
            Press(hDlg, IDOK);
            if (IsWindowVisible(hDlg))
                Press(hDlg, IDCANCEL);
        });
        EXPECT_EQ(bResult, row.bAccepted ? TRUE : FALSE);
        EXPECT_EQ(bBox, !row.bAccepted);
        if (row.bAccepted) {
            EXPECT_EQ(Read(pd).dm.dmScale, std::atoi(row.text));
        }
    }
}

// A caller's device mode with an absurd scale shows (and gives back) the
// nearest in range; a block too small to hold a device mode is replaced.
TEST_F(PrintDialogs, CallersBlocksAreReadSoundly)
{
    struct Row {
        SHORT nScale;
        const char* shown;
    };
    for (const Row& row : {Row{5000, "400"}, Row{-3, "100"}, Row{0, "100"}, Row{3, "10"}}) {
        SCOPED_TRACE(row.nScale);
        pd.Flags = PD_PRINTSETUP;
        pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
        auto* pMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
        std::strcpy(pMode->dmDeviceName, "Office");
        pMode->dmSize = sizeof(DEVMODE);
        pMode->dmFields = DM_SCALE | DM_ORIENTATION;
        pMode->dmScale = row.nScale;
        pMode->dmOrientation = DMORIENT_LANDSCAPE;
        GlobalUnlock(pd.hDevMode);
        const HGLOBAL hGiven = pd.hDevMode;
        ASSERT_TRUE(Run([&](HWND hDlg) {
            EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_SCALE), row.shown);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PRINT_LANDSCAPE), static_cast<UINT>(BST_CHECKED));
            Press(hDlg, IDOK);
        }));
        EXPECT_EQ(pd.hDevMode, hGiven);  // written in place
        EXPECT_EQ(Read(pd).dm.dmScale, std::atoi(row.shown));
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
        pd.hDevMode = pd.hDevNames = nullptr;
    }

    // Device names whose name runs past the block, and a short mode block.
    pd.Flags = 0;
    pd.hDevNames = GlobalAlloc(GHND, sizeof(DEVNAMES) + 4);
    auto* pBytes = static_cast<char*>(GlobalLock(pd.hDevNames));
    reinterpret_cast<DEVNAMES*>(pBytes)->wDeviceOffset = sizeof(DEVNAMES);
    std::memset(pBytes + sizeof(DEVNAMES), 'x', 4);
    GlobalUnlock(pd.hDevNames);
    pd.hDevMode = GlobalAlloc(GHND, 8);
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(Chosen(hDlg, IDC_PRINT_PRINTER), 0);  // the default printer
        Press(hDlg, IDOK);
    }));
    EXPECT_GE(GlobalSize(pd.hDevMode), sizeof(DEVMODE));
    EXPECT_EQ(Read(pd).strDevice, "Office");
}

// Cancel writes nothing; with the test switch off no dialog shows and
// nothing changes.
TEST_F(PrintDialogs, CancelAndNoPrinterChangeNothing)
{
    EXPECT_FALSE(Run([&](HWND hDlg) {
        Choose(hDlg, IDC_PRINT_PRINTER, 1);
        Press(hDlg, IDCANCEL);
    }));
    EXPECT_EQ(pd.hDevMode, nullptr);
    EXPECT_EQ(pd.hDevNames, nullptr);

    SetPrinterInstalled(FALSE);
    for (DWORD flags : {DWORD{0}, DWORD{PD_PRINTSETUP}, DWORD{PD_RETURNDEFAULT}}) {
        pd.Flags = flags;
        EXPECT_FALSE(PrintDlg(&pd));
        EXPECT_EQ(pd.hDevMode, nullptr);
        EXPECT_EQ(pd.hDevNames, nullptr);
    }
}

// PD_RETURNDEFAULT fills new blocks with the default printer's without a
// dialog, and refuses blocks given (they would be lost); PD_RETURNDC adds a
// DC for the choice.
TEST_F(PrintDialogs, ReturnDefaultAndDc)
{
    pd.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlg(&pd));
    const Blocks blocks = Read(pd);
    EXPECT_EQ(blocks.strDevice, "Office");
    EXPECT_EQ(blocks.dm.dmScale, 100);
    EXPECT_EQ(blocks.dm.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(blocks.dm.dmPaperSize, DMPAPER_A4);
    EXPECT_FALSE(PrintDlg(&pd));

    printers = {FilePrinter()};
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    pd.hDevMode = pd.hDevNames = nullptr;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_NE(pd.hDC, nullptr);
}

// The print-to-file name comes from the save dialog; Cancel leaves the
// caller's name.
TEST_F(PrintDialogs, PrintToFileName)
{
    const std::string strPath = testing::TempDir() + "printed.pdf";
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        SetDlgItemText(hDlg, edt1, strPath.c_str());
        Press(hDlg, IDOK);
    });
    std::string strFile;
    ASSERT_TRUE(GetPrintToFileName(owner, &strFile));
    EXPECT_EQ(strFile, strPath);

    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) { Press(hDlg, IDCANCEL); });
    strFile = "kept";
    EXPECT_FALSE(GetPrintToFileName(owner, &strFile));
    EXPECT_EQ(strFile, "kept");
}

// Over the process's own printers, with no scheduler to ask: "Print to
// File" with the no-service reason and its paper, and blocks a DC is made
// from.
TEST_F(PrintDialogs, OverThePrintersOfTheProcess)
{
    SetPrintDialogPrintersForTest(nullptr);
    PrinterListState state = PrinterListState::kPrinters;
    const std::vector<PrinterInfo> real = EnumPrinters(&state);
    if (state != PrinterListState::kNoService)
        GTEST_SKIP() << "a print scheduler answers here";
    CString reason;
    ASSERT_TRUE(AfxLoadString(IDS_PRINTDLG_NO_SERVICE, reason));
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETCOUNT, 0, 0), 1);
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_NOTE), reason);
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PAPER, CB_GETCOUNT, 0, 0),
                  static_cast<LRESULT>(real.front().media.size()));
        Press(hDlg, IDC_PRINT_LANDSCAPE);
        SetDlgItemText(hDlg, IDC_PRINT_SCALE, "50");
        Press(hDlg, IDOK);
    }));
    const Blocks blocks = Read(pd);
    EXPECT_EQ(blocks.strDevice, kFilePrinterName);
    EXPECT_EQ(blocks.dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(blocks.dm.dmScale, 50);
    ASSERT_NE(pd.hDC, nullptr);
    // Landscape: the page is wider than high.
    EXPECT_GT(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), GetDeviceCaps(pd.hDC, PHYSICALHEIGHT));
}

// Print's Setup runs Print Setup over the printer chosen so far: its OK
// brings the printer, paper and orientation back into Print, its Cancel
// nothing.
TEST_F(PrintDialogs, SetupFromPrint)
{
    ASSERT_TRUE(Run([&](HWND hDlg) {
        Choose(hDlg, IDC_PRINT_PRINTER, 1);
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSetup) {
            EXPECT_EQ(Chosen(hSetup, IDC_PRINT_PRINTER), 1);
            Press(hSetup, IDC_PRINT_LANDSCAPE);
            Choose(hSetup, IDC_PRINT_PRINTER, 0);
            Press(hSetup, IDCANCEL);
        });
        Press(hDlg, IDC_PRINT_SETUP);
        EXPECT_EQ(Chosen(hDlg, IDC_PRINT_PRINTER), 1);
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSetup) {
            EXPECT_EQ(IsDlgButtonChecked(hSetup, IDC_PRINT_PORTRAIT), static_cast<UINT>(BST_CHECKED));
            Choose(hSetup, IDC_PRINT_PRINTER, 0);
            Press(hSetup, IDC_PRINT_LANDSCAPE);
            Choose(hSetup, IDC_PRINT_PAPER, 1);
            Press(hSetup, IDOK);
        });
        Press(hDlg, IDC_PRINT_SETUP);
        EXPECT_EQ(Chosen(hDlg, IDC_PRINT_PRINTER), 0);
        EXPECT_STREQ(TextOf(hDlg, IDC_PRINT_LOCATION), "Room 2");
        Press(hDlg, IDOK);
    }));
    const Blocks blocks = Read(pd);
    EXPECT_EQ(blocks.strDevice, "Office");
    EXPECT_EQ(blocks.dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(blocks.dm.dmPaperWidth, 1000);
}
