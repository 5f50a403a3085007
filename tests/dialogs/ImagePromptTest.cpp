// The picture options dialog run modally through the test driver, with a
// stand-in of the map view as its owner that answers each preview request
// with a new bitmap of a size it is told and keeps the options it got. It
// covers what each format offers, the members shown and read back, the
// requests and their options, the map's own size taken from the preview,
// typed sizes clamped, the quality number, Cancel, the bitmaps freed, and
// help.
#include "dialogs/ImagePrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageExportInfo.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/dialogs/ModalDialogTest.h"

namespace {

// A bitmap that counts the living ones, so that a test sees every answer
// freed by the dialog.
class CCountedBitmap : public CBitmap {
public:
    CCountedBitmap() { ++s_nLive; }
    ~CCountedBitmap() override { --s_nLive; }
    static inline int s_nLive = 0;
};

constexpr COLORREF kPictureColor = RGB(255, 0, 0);

// The map view's side of the preview protocol: a child of the main window
// that answers with a red bitmap of m_answer's size (none while
// m_bAnswerNull) and keeps a copy of each request's options.
class CPreviewOwner : public CWnd {
public:
    explicit CPreviewOwner(CWnd* pParent)
    {
        CreateEx(0, nullptr, "View", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, pParent->GetSafeHwnd(), nullptr);
    }
    ~CPreviewOwner() override { DestroyWindow(); }

    std::vector<CImageExportInfo> m_requests;
    SIZE m_answer{40, 30};
    bool m_bAnswerNull = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != ImageExportPreviewMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        if (lParam == 0)
            return 0;
        m_requests.push_back(*reinterpret_cast<const CImageExportInfo*>(lParam));
        if (m_bAnswerNull)
            return 0;
        auto* pBitmap = new CCountedBitmap;
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        CDC* pWindowDC = GetDC();
        pBitmap->CreateCompatibleBitmap(pWindowDC, m_answer.cx, m_answer.cy);
        ReleaseDC(pWindowDC);
        CBitmap* pOld = screen.SelectObject(pBitmap);
        screen.FillSolidRect(0, 0, m_answer.cx, m_answer.cy, kPictureColor);
        screen.SelectObject(pOld);
        return reinterpret_cast<LRESULT>(pBitmap);
    }
};

class ImagePromptTest : public dialogtest::ModalDialogTest {
protected:
    CPreviewOwner owner{&mainWindow};

    void TearDown() override { EXPECT_EQ(CCountedBitmap::s_nLive, 0) << "every preview bitmap is freed"; }

    bool ReadOnly(HWND hDlg, int nID) const
    {
        return (GetWindowLong(Item(hDlg, nID), GWL_STYLE) & ES_READONLY) != 0;
    }
    // Replaces a size field's text as typed.
    void TypeInto(HWND hDlg, int nID, const char* text)
    {
        Click(hDlg, nID);
        SendMessage(Item(hDlg, nID), EM_SETSEL, 0, -1);
        if (*text == '\0')
            driver.PressKey(VK_DELETE);
        else
            driver.TypeText(text);
        driver.RunUntilIdle();
    }
};

constexpr int kDepthButtons[] = {IDC_IMAGE_BILEVEL, IDC_IMAGE_16_COLOR, IDC_IMAGE_256_COLOR,
                                 IDC_IMAGE_24_BIT};

// Each format shows its controls: the depth buttons for BMP and PNG, the
// quality in a group captioned "Quality" for JPEG, neither for GIF and EMF;
// format 3 also keeps the size in pixels and the whole page from being
// chosen.
TEST_F(ImagePromptTest, FormatChoosesTheControlsOffered)
{
    struct Case {
        const char* id;
        int nFormat;
        bool bDepthsShown;
        bool bDepthsOn;
        bool bQualityShown;
        bool bGroupOn;
        const char* caption;
        bool bFitAndPageOn;
    };
    const Case cases[] = {
        {"BMP and PNG", 0, true, true, false, true, "Format", true},
        {"JPEG", 1, false, true, true, true, "Quality", true},
        {"GIF and EMF", 2, true, false, false, false, "Format", true},
        {"size fixed", 3, true, false, false, false, "Format", false},
        {"as BMP", 8, true, true, false, true, "Format", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CImagePrompt dlg(&owner);
        dlg.m_nFormat = c.nFormat;
        dlg.m_nColorBits = 8;
        Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(dialogtest::WindowText(hDlg), "Picture Properties");
            for (int nID : kDepthButtons) {
                SCOPED_TRACE(nID);
                EXPECT_EQ(Visible(hDlg, nID), c.bDepthsShown);
                EXPECT_EQ(Enabled(hDlg, nID), c.bDepthsOn);
            }
            EXPECT_TRUE(Checked(hDlg, IDC_IMAGE_256_COLOR));
            EXPECT_EQ(Visible(hDlg, IDC_IMAGE_QUALITY), c.bQualityShown);
            EXPECT_EQ(Visible(hDlg, IDC_IMAGE_QUALITY_VALUE), c.bQualityShown);
            EXPECT_EQ(Enabled(hDlg, IDC_IMAGE_FORMAT_GROUP), c.bGroupOn);
            EXPECT_EQ(Text(hDlg, IDC_IMAGE_FORMAT_GROUP), c.caption);
            EXPECT_EQ(Enabled(hDlg, IDC_IMAGE_FIT_TO_SIZE), c.bFitAndPageOn);
            EXPECT_EQ(Enabled(hDlg, IDC_IMAGE_WHOLE_PAGE), c.bFitAndPageOn);
            driver.PressKey(VK_ESCAPE);
        });
    }
}

// A depth of 0 (a format without a choice) leaves every depth button off
// and unchosen; OK then gives 24.
TEST_F(ImagePromptTest, DepthZeroOffersNoDepth)
{
    CImagePrompt dlg(&owner);
    dlg.m_nColorBits = 0;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        for (int nID : kDepthButtons) {
            SCOPED_TRACE(nID);
            EXPECT_FALSE(Enabled(hDlg, nID));
            EXPECT_FALSE(Checked(hDlg, nID));
        }
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nColorBits, 24);
}

// The size mode: with the map's own size the fields are read-only and
// "Use Zoom" is on; with a size in pixels the reverse. Clicking the radio
// buttons switches and asks for a new preview each time.
TEST_F(ImagePromptTest, SizeModeSwitchesFieldsAndZoom)
{
    CImagePrompt dlg(&owner);
    dlg.m_bOriginalSize = 0;
    dlg.m_nWidth = 320;
    dlg.m_nHeight = 240;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        EXPECT_TRUE(Checked(hDlg, IDC_IMAGE_FIT_TO_SIZE));
        EXPECT_FALSE(Checked(hDlg, IDC_IMAGE_ORIGINAL_SIZE));
        EXPECT_FALSE(ReadOnly(hDlg, IDC_IMAGE_WIDTH));
        EXPECT_FALSE(Enabled(hDlg, IDC_IMAGE_USE_ZOOM));
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_WIDTH), "320");
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_HEIGHT), "240");
        ASSERT_EQ(owner.m_requests.size(), 1u) << "one request as the dialog opens";
        Click(hDlg, IDC_IMAGE_ORIGINAL_SIZE);
        EXPECT_TRUE(ReadOnly(hDlg, IDC_IMAGE_WIDTH));
        EXPECT_TRUE(ReadOnly(hDlg, IDC_IMAGE_HEIGHT));
        EXPECT_TRUE(Enabled(hDlg, IDC_IMAGE_USE_ZOOM));
        EXPECT_EQ(owner.m_requests.size(), 2u);
        Click(hDlg, IDC_IMAGE_FIT_TO_SIZE);
        EXPECT_FALSE(ReadOnly(hDlg, IDC_IMAGE_HEIGHT));
        EXPECT_FALSE(Enabled(hDlg, IDC_IMAGE_USE_ZOOM));
        EXPECT_EQ(owner.m_requests.size(), 3u);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_bOriginalSize, 0);
}

// The options of each request come from the controls: the page handed in,
// the objects, the size mode, the depth's low 16 bits, the size (after the
// first preview at the map's own size, that preview's), the zoom only while
// "Use Zoom" is ticked, and a white background.
TEST_F(ImagePromptTest, RequestsCarryTheOptionsShown)
{
    struct Case {
        const char* id;
        int nClick;  // 0: none
        int nObjects;
        int bOriginalSize;
        uint16_t nDepth;
        double dZoom;
        SIZE size;
    };
    const Case cases[] = {
        {"as opened", 0, 2, 1, 24, 1.5, {123, 45}},
        {"zoom cleared", IDC_IMAGE_USE_ZOOM, 2, 1, 24, 1.0, {40, 30}},
        {"all objects", IDC_IMAGE_ALL, 1, 1, 24, 1.5, {40, 30}},
        {"whole page", IDC_IMAGE_WHOLE_PAGE, 0, 1, 24, 1.5, {40, 30}},
        {"bi-level", IDC_IMAGE_BILEVEL, 2, 1, 1, 1.5, {40, 30}},
        {"16 colours", IDC_IMAGE_16_COLOR, 2, 1, 4, 1.5, {40, 30}},
        {"256 colours", IDC_IMAGE_256_COLOR, 2, 1, 8, 1.5, {40, 30}},
        {"size in pixels", IDC_IMAGE_FIT_TO_SIZE, 2, 0, 24, 1.5, {40, 30}},
    };
    auto* const pPage = reinterpret_cast<CPageBase*>(&owner);  // any address: only passed on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        owner.m_requests.clear();
        CImagePrompt dlg(&owner);
        dlg.m_pSource = pPage;
        dlg.m_dZoom = 1.5;
        dlg.m_nWidth = 123;
        dlg.m_nHeight = 45;
        Run(dlg, [&](HWND hDlg) {
            if (c.nClick != 0)
                Click(hDlg, c.nClick);
            driver.PressKey(VK_ESCAPE);
        });
        ASSERT_FALSE(owner.m_requests.empty());
        const CImageExportInfo& info = owner.m_requests.back();
        EXPECT_EQ(info.page, pPage);
        EXPECT_EQ(info.objects, c.nObjects);
        EXPECT_EQ(info.originalSize, c.bOriginalSize);
        EXPECT_EQ(info.bitsPerPixel, c.nDepth);
        EXPECT_EQ(info.zoom, c.dZoom);
        EXPECT_EQ(info.background, RGB(255, 255, 255));
        EXPECT_EQ(info.origin, CDPoint());
        EXPECT_EQ(info.scale, CDPoint());
        EXPECT_EQ(info.width, c.size.cx);
        EXPECT_EQ(info.height, c.size.cy);
    }
}

// With the map's own size the fields show the size of the preview's bitmap
// and OK gives that size back; with a size in pixels, or no answer from
// the owner, the fields keep theirs. The preview shows the answer.
TEST_F(ImagePromptTest, OwnSizeIsTheSizeOfThePreview)
{
    struct Case {
        const char* id;
        int bOriginalSize;
        bool bAnswerNull;
        int nWidth;
        int nHeight;
    };
    const Case cases[] = {
        {"own size", 1, false, 40, 30},
        {"size in pixels", 0, false, 200, 200},
        {"no answer", 1, true, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        owner.m_bAnswerNull = c.bAnswerNull;
        CImagePrompt dlg(&owner);
        dlg.m_bOriginalSize = c.bOriginalSize;
        bool bShowsPicture = false;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(Text(hDlg, IDC_IMAGE_WIDTH), CString(std::to_string(c.nWidth).c_str()));
            EXPECT_EQ(Text(hDlg, IDC_IMAGE_HEIGHT), CString(std::to_string(c.nHeight).c_str()));
            EXPECT_EQ(dlg.m_Preview.GetBitmapObject() != nullptr, !c.bAnswerNull);
            const std::vector<COLORREF> shown = dialogtest::Shown(driver, Item(hDlg, IDC_IMAGE_PREVIEW));
            bShowsPicture = std::count(shown.begin(), shown.end(), kPictureColor) > 0;
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(bShowsPicture, !c.bAnswerNull);
        EXPECT_EQ(dlg.m_nWidth, c.nWidth);
        EXPECT_EQ(dlg.m_nHeight, c.nHeight);
    }
}

// With "Show preview" cleared no request is sent and the preview is
// emptied; ticked again, a request brings a picture back.
TEST_F(ImagePromptTest, ShowPreviewClearedSendsNothing)
{
    CImagePrompt dlg(&owner);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        ASSERT_EQ(owner.m_requests.size(), 1u);
        EXPECT_NE(dlg.m_Preview.GetBitmapObject(), nullptr);
        Click(hDlg, IDC_IMAGE_SHOW_PREVIEW);
        EXPECT_EQ(owner.m_requests.size(), 1u);
        EXPECT_EQ(dlg.m_Preview.GetBitmapObject(), nullptr);
        EXPECT_EQ(CCountedBitmap::s_nLive, 0) << "the picture shown before is freed";
        Click(hDlg, IDC_IMAGE_ALL);
        EXPECT_EQ(owner.m_requests.size(), 1u);
        EXPECT_FALSE(dlg.IsShowPreview());
        Click(hDlg, IDC_IMAGE_SHOW_PREVIEW);
        EXPECT_EQ(owner.m_requests.size(), 2u);
        EXPECT_NE(dlg.m_Preview.GetBitmapObject(), nullptr);
        EXPECT_EQ(CCountedBitmap::s_nLive, 1);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_bShowPreview, 1);
    EXPECT_EQ(dlg.m_nObjects, 1);
}

// A typed width or height is taken within 1 to 8192 and the field shows
// what was taken, both when an option change commits it and on OK. A text
// that is no integer the field can hold counts as 0.
TEST_F(ImagePromptTest, TypedSizesAreClamped)
{
    struct Case {
        const char* id;
        const char* typed;
        int nTaken;
    };
    const Case cases[] = {
        {"in range", "640", 640},
        {"zero", "0", 1},
        {"empty", "", 1},
        {"negative", "-5", 1},
        {"largest", "8192", 8192},
        {"too large", "9000", 8192},
        {"past 32 bits", "99999999999", 8192},
        {"not a number", "abc", 1},
        {"blanks around", " 77 ", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int nField : {IDC_IMAGE_WIDTH, IDC_IMAGE_HEIGHT}) {
            SCOPED_TRACE(nField);
            owner.m_requests.clear();
            CImagePrompt dlg(&owner);
            dlg.m_bOriginalSize = 0;
            CString shownAfterChange;
            const INT_PTR result = Run(dlg, [&](HWND hDlg) {
                TypeInto(hDlg, nField, c.typed);
                EXPECT_EQ(owner.m_requests.size(), 1u) << "typing asks for no preview";
                Click(hDlg, IDC_IMAGE_WHOLE_PAGE);
                shownAfterChange = Text(hDlg, nField);
                TypeInto(hDlg, nField, c.typed);
                Click(hDlg, IDOK);
            });
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(shownAfterChange, CString(std::to_string(c.nTaken).c_str()));
            ASSERT_EQ(owner.m_requests.size(), 2u);
            const CImageExportInfo& info = owner.m_requests.back();
            EXPECT_EQ(nField == IDC_IMAGE_WIDTH ? info.width : info.height, c.nTaken);
            EXPECT_EQ(nField == IDC_IMAGE_WIDTH ? dlg.m_nWidth : dlg.m_nHeight, c.nTaken);
            EXPECT_EQ(nField == IDC_IMAGE_WIDTH ? dlg.m_nHeight : dlg.m_nWidth, 200);
        }
    }
}

// The JPEG quality: the slider starts at the value handed in and the number
// beside it shows it; moving the slider changes the number at once without
// a preview request; OK gives the slider's value.
TEST_F(ImagePromptTest, QualitySliderShowsItsNumber)
{
    CImagePrompt dlg(&owner);
    dlg.m_nFormat = 1;
    dlg.m_nColorBits = 0;
    dlg.m_nQuality = 50;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        const HWND hSlider = Item(hDlg, IDC_IMAGE_QUALITY);
        EXPECT_EQ(SendMessage(hSlider, TBM_GETPOS, 0, 0), 50);
        EXPECT_EQ(SendMessage(hSlider, TBM_GETRANGEMIN, 0, 0), 1);
        EXPECT_EQ(SendMessage(hSlider, TBM_GETRANGEMAX, 0, 0), 100);
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_QUALITY_VALUE), "50");
        Click(hDlg, IDC_IMAGE_QUALITY);
        driver.PressKey(VK_HOME);
        driver.RunUntilIdle();
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_QUALITY_VALUE), "1");
        driver.PressKey(VK_RIGHT);
        driver.PressKey(VK_RIGHT);
        driver.RunUntilIdle();
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_QUALITY_VALUE), "3");
        EXPECT_EQ(owner.m_requests.size(), 1u);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nQuality, 3);
}

// Cancel puts back every member as handed in, though the option changes
// read the controls into them while the dialog ran.
TEST_F(ImagePromptTest, CancelPutsTheMembersBack)
{
    CImagePrompt dlg(&owner);
    dlg.m_nColorBits = 0;
    dlg.m_bOriginalSize = 1;
    dlg.m_nWidth = 0;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        Click(hDlg, IDC_IMAGE_WHOLE_PAGE);
        Click(hDlg, IDC_IMAGE_USE_ZOOM);
        Click(hDlg, IDC_IMAGE_SHOW_PREVIEW);
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nColorBits, 0);
    EXPECT_EQ(dlg.m_nWidth, 0);
    EXPECT_EQ(dlg.m_nHeight, 200);
    EXPECT_EQ(dlg.m_nObjects, 2);
    EXPECT_EQ(dlg.m_bUseZoom, 1);
    EXPECT_EQ(dlg.m_bShowPreview, 1);
}

// Without an owner no request can be sent: the dialog runs with an empty
// preview.
TEST_F(ImagePromptTest, RunsWithoutAnOwner)
{
    CImagePrompt dlg;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(dlg.m_Preview.GetBitmapObject(), nullptr);
        Click(hDlg, IDC_IMAGE_ALL);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nObjects, 1);
    EXPECT_TRUE(owner.m_requests.empty());
}

// The Help button and F1 ask the main window for topic 17.
TEST_F(ImagePromptTest, HelpAsksTheMainWindowForThePictureTopic)
{
    ExpectHelpTopic([this] { return std::make_unique<CImagePrompt>(&owner); }, 17);
}

}  // namespace
