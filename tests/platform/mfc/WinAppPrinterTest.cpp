// The application object's printer: the default printer's settings taken
// once and shared, a change made through them reaching the printer DCs made
// after it, the "no printer" switch, and the reset freeing the settings.
#include <gtest/gtest.h>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

class WinAppPrinter : public WndTest {
protected:
    CWinApp m_app{"Printer App"};
};

void SetOrientation(HGLOBAL hDevMode, short nOrientation)
{
    auto* dm = static_cast<DEVMODE*>(GlobalLock(hDevMode));
    ASSERT_NE(dm, nullptr);
    dm->dmOrientation = nOrientation;
    GlobalUnlock(hDevMode);
}

}  // namespace

TEST_F(WinAppPrinter, TheDefaultsAreTakenOnceAndShared)
{
    EXPECT_EQ(m_app.m_hDevMode, nullptr);
    PRINTDLG pd;
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    ASSERT_NE(pd.hDevMode, nullptr);
    EXPECT_EQ(pd.hDevMode, m_app.m_hDevMode);
    EXPECT_EQ(pd.hDevNames, m_app.m_hDevNames);
    PRINTDLG again;
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&again));
    EXPECT_EQ(again.hDevMode, pd.hDevMode);
    EXPECT_EQ(again.hDevNames, pd.hDevNames);

    // The orientation written through the shared block turns the paper of
    // the next printer DC, which replaces the one the CDC held.
    CDC dc;
    ASSERT_TRUE(m_app.CreatePrinterDC(dc));
    const HDC hPortrait = dc.GetSafeHdc();
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2480);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508);
    SetOrientation(pd.hDevMode, DMORIENT_LANDSCAPE);
    ASSERT_TRUE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 3508);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 2480);
    EXPECT_EQ(GetObjectType(hPortrait), 0);

    // The reset frees the settings; the next call takes fresh defaults.
    const HGLOBAL hOld = m_app.m_hDevMode;
    platform::ResetClassLibrary();
    EXPECT_EQ(m_app.m_hDevMode, nullptr);
    EXPECT_EQ(m_app.m_hDevNames, nullptr);
    EXPECT_EQ(GlobalFlags(hOld), UINT(GMEM_INVALID_HANDLE));
    CDC fresh;
    ASSERT_TRUE(m_app.CreatePrinterDC(fresh));
    EXPECT_EQ(fresh.GetDeviceCaps(PHYSICALWIDTH), 2480);
}

TEST_F(WinAppPrinter, WithoutAPrinterTheCallsFail)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HDC hMemory = dc.GetSafeHdc();
    platform::SetPrinterInstalled(FALSE);
    PRINTDLG pd;
    pd.hDevMode = reinterpret_cast<HGLOBAL>(1);
    EXPECT_FALSE(m_app.GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(pd.hDevMode, nullptr);
    EXPECT_EQ(pd.hDevNames, nullptr);
    EXPECT_EQ(m_app.m_hDevMode, nullptr);
    EXPECT_FALSE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetSafeHdc(), hMemory);

    // Settings taken while a printer was there make no DC once it is gone.
    platform::SetPrinterInstalled(TRUE);
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    platform::SetPrinterInstalled(FALSE);
    EXPECT_FALSE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetSafeHdc(), hMemory);
    // The window manager's reset between tests installs the printer again.
    platform::ResetWindowManager();
    EXPECT_TRUE(platform::IsPrinterInstalled());
}

TEST_F(WinAppPrinter, SelectPrinterOwnsWhatItIsGiven)
{
    HGLOBAL hMode = nullptr;
    HGLOBAL hNames = nullptr;
    ASSERT_TRUE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    SetOrientation(hMode, DMORIENT_LANDSCAPE);
    PRINTDLG pd;
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    const HGLOBAL hDefaultMode = pd.hDevMode;
    m_app.SelectPrinter(hNames, hMode);
    EXPECT_EQ(GlobalFlags(hDefaultMode), UINT(GMEM_INVALID_HANDLE));
    CDC dc;
    ASSERT_TRUE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 3508);
    // Selecting the held blocks again frees nothing.
    m_app.SelectPrinter(hNames, hMode);
    EXPECT_NE(GlobalFlags(hMode), UINT(GMEM_INVALID_HANDLE));
}
