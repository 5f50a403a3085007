// The application's end renders the data it left on the clipboard: after
// AfxWinMain returns, what a data source of an OLE application put there is
// in the clipboard itself and the source is gone; an application that did
// not initialise OLE leaves the clipboard as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/File.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleInit.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/support/TestWindow.h"

namespace {

// A source with one delayed format, rendered when asked; it says when it
// is deleted.
class CExitSource : public COleDataSource {
public:
    CExitSource(CLIPFORMAT cf, bool* pDeleted)
        : m_pDeleted(pDeleted)
    {
        DelayRenderFileData(cf);
    }
    ~CExitSource() override { *m_pDeleted = true; }

    BOOL OnRenderFileData(LPFORMATETC, CFile* pFile) override
    {
        ++m_nRenders;
        pFile->Write("copied", 6);
        return TRUE;
    }

    int m_nRenders = 0;

private:
    bool* m_pDeleted;
};

// An application whose start puts a source on the clipboard and asks to
// end at once (or fails, and ends through ExitInstance).
class CClipboardApp : public CWinApp {
public:
    CClipboardApp(bool bOle, bool bInitSucceeds, CLIPFORMAT cf, bool* pDeleted)
        : CWinApp("Clipboard App")
        , m_bOle(bOle)
        , m_bInitSucceeds(bInitSucceeds)
        , m_cf(cf)
        , m_pDeleted(pDeleted)
    {
    }
    BOOL InitInstance() override
    {
        if (m_bOle && !AfxOleInit())
            return FALSE;
        m_pSource = new CExitSource(m_cf, m_pDeleted);
        m_pSource->SetClipboard();  // the clipboard holds it now
        if (m_bInitSucceeds)
            ::PostQuitMessage(0);
        return m_bInitSucceeds ? TRUE : FALSE;
    }

    CExitSource* m_pSource = nullptr;  // not owned

private:
    bool m_bOle;
    bool m_bInitSucceeds;
    CLIPFORMAT m_cf;
    bool* m_pDeleted;
};

class OleAppExit : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetOleState();
        platform::ResetClipboard();
        m_cf = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Kestrav Test Exit Data"));
    }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        platform::ResetClipboard();
        platform::ResetOleState();
        testenv::DestroyTestWindows();
    }

    CLIPFORMAT m_cf = 0;
};

// The bytes of a clipboard block, as another window reads them.
std::string ReadClipboard(UINT format)
{
    if (!OpenClipboard(testenv::TestWindow("reader")))
        return "<clipboard not open>";
    std::string bytes = "<none>";
    if (HANDLE h = GetClipboardData(format)) {
        bytes.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return bytes;
}

}  // namespace

TEST_F(OleAppExit, TheDataLeftOnTheClipboardIsRenderedWhenTheApplicationEnds)
{
    const struct {
        const char* id;
        bool bOle;
        bool bInitSucceeds;
        bool bFlushed;  // rendered into the clipboard and the source gone
    } cases[] = {
        {"ole-run-then-quit", true, true, true},
        {"ole-start-failed", true, false, true},
        {"without-ole", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetOleState();
        bool bDeleted = false;
        CExitSource* pSource = nullptr;
        {
            CClipboardApp app(c.bOle, c.bInitSucceeds, m_cf, &bDeleted);
            AfxWinMain();
            pSource = app.m_pSource;
            ASSERT_NE(pSource, nullptr);
        }
        EXPECT_EQ(bDeleted, c.bFlushed);
        // Flushed, the block is the clipboard's own: no source renders it.
        EXPECT_EQ(platform::IsClipboardFormatDelayed(m_cf), !c.bFlushed);
        if (c.bFlushed) {
            EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
        } else {
            EXPECT_EQ(COleDataSource::GetClipboardOwner(), pSource);
            EXPECT_EQ(pSource->m_nRenders, 0) << "nothing rendered at the end";
        }
        EXPECT_EQ(ReadClipboard(m_cf), "copied");
        EXPECT_EQ(CoInitialize(nullptr), S_OK) << "the end gave back OLE's initialisation";
        CoUninitialize();
        OleSetClipboard(nullptr);
        platform::ResetClipboard();
    }
}
