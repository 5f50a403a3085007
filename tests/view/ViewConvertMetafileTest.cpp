// Convert to metafile (33044) and Ungroup of a metafile picture through the
// real view in its frame. The files, read back by the platform's metafile
// reader and played, show each object as the view draws it at drawing scale
// 1 (the drawing's scale left as it was); only whole objects that are no
// pictures or embedded objects are written, under the title with separators
// and control characters replaced; an existing file is replaced after Yes
// only; a file that cannot be written is named. A metafile picture is
// converted into shapes and dissolved in one undo step; a picture that does
// not convert stays, unrecorded, and a cancel says nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/ProgressSink.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"
#include "tests/support/shapes/ShapeCells.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

namespace fs = std::filesystem;

// Throws the cancel on its first step, as the progress dialog does after a
// click on Cancel.
class CCancelAtOnce : public CProgressSink {
public:
    void StepIt() override
    {
        ++m_nSteps;
        throw CCancelException();
    }
    int m_nSteps = 0;
};

// A metafile of two filled rectangles and a line, 4 x 3 cm.
HENHMETAFILE RecordPicture()
{
    const RECT frame{0, 0, 4000, 3000};
    HDC hdc = ::CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = ::SelectObject(hdc, red);
    ::Rectangle(hdc, 10, 10, 60, 50);
    ::SelectObject(hdc, ::GetStockObject(BLACK_BRUSH));
    ::Rectangle(hdc, 80, 40, 140, 100);
    ::MoveToEx(hdc, 0, 110, nullptr);
    ::LineTo(hdc, 150, 110);
    ::SelectObject(hdc, old);
    ::DeleteObject(red);
    return ::CloseEnhMetaFile(hdc);
}

class ViewConvertMetafile : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(400, 300); }

    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(1000.0, 750.0, 1.0, CPoint(0, 0));
        m_dir = testenv::MakeTempDir("convert-metafile");
        View()->m_strMetafileFolder = m_dir.c_str();
        Doc()->SetTitle("Plan");
    }
    void TearDown() override
    {
        m_pApp->m_pProgress = nullptr;
        ViewDrawFixture::TearDown();
        std::error_code error;
        fs::remove_all(m_dir, error);
    }

    CGroup* Root() const { return Page(0)->GetRootGroup(); }
    CUndoHistory& History() const { return *Doc()->GetDrawing()->GetUndoHistory(); }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hwnd = m_driver.Get({.id = nID, .hwndParent = hDlg});
        RECT rc{};
        ::GetClientRect(hwnd, &rc);
        m_driver.Click(hwnd, POINT{rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    // Convert to metafile with the folder dialog answered: Select in the
    // folder it starts in (the temporary one), after the action given.
    void Convert(const std::function<void()>& inDialog = {})
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, inDialog](HWND hDlg) {
            if (inDialog)
                inDialog();
            ClickItem(hDlg, IDOK);
        });
        Command(ID_CONVERT_TO_METAFILE);
    }
    std::string FileOf(const CPaint* pObject, const std::string& strTitle = "Plan") const
    {
        return m_dir + "/" + strTitle + "_" + std::to_string(pObject->ObjID()) + ".emf";
    }
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The view's off-screen picture inside the object's box, at zoom 1.
    void ReadObject(const CPaint* pObject, PixelCanvas& out)
    {
        Repaint();
        PixelCanvas picture(Client().cx, Client().cy);
        ReadPicture(picture);
        const CRect rc = DeviceRect(Box(pObject));
        ::BitBlt(out.m_hdc, 0, 0, out.m_nWidth, out.m_nHeight, picture.m_hdc, rc.left, rc.top, SRCCOPY);
    }
    CDRect Box(const CPaint* pObject) const
    {
        CDPoint lower;
        CDPoint upper;
        BOOL bFirst = TRUE;
        const_cast<CPaint*>(pObject)->UnionBounds(lower, upper, bFirst);
        return CDRect(lower.x, lower.y, upper.x, upper.y);
    }
    // The file read back and played at its own size, onto white.
    bool PlayFile(const std::string& path, PixelCanvas& out)
    {
        HENHMETAFILE hEmf = ::GetEnhMetaFile(path.c_str());
        if (hEmf == nullptr)
            return false;
        ENHMETAHEADER header{};
        ::GetEnhMetaFileHeader(hEmf, sizeof header, &header);
        const int nDpiX = ::GetDeviceCaps(out.m_hdc, LOGPIXELSX);
        const int nDpiY = ::GetDeviceCaps(out.m_hdc, LOGPIXELSY);
        const RECT rc{0, 0, static_cast<LONG>(std::lround(header.rclFrame.right * nDpiX / 2540.0)),
                      static_cast<LONG>(std::lround(header.rclFrame.bottom * nDpiY / 2540.0))};
        m_played = CSize(rc.right, rc.bottom);
        const BOOL bPlayed = ::PlayEnhMetaFile(out.m_hdc, hEmf, &rc);
        ::DeleteEnhMetaFile(hEmf);
        return bPlayed != FALSE;
    }
    CPaint* AddPicture(HENHMETAFILE hEmf, double x, double y)
    {
        auto pPicture = std::make_unique<CVectorPictureMF>();
        pPicture->PlaceAt(x, y);
        CPaint* pAdded = AddShape(std::move(pPicture));
        if (hEmf != nullptr)
            static_cast<CVectorPictureMF*>(pAdded)->SetEnhMetaFile(hEmf);
        pAdded->UpdateBounds();
        return pAdded;
    }
    // The page's objects as Undo must give them back.
    std::string Structure() const
    {
        std::string out;
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            const CPaint* pMember = Root()->GetMember(i);
            out += std::to_string(pMember->GetType()) + ":" + std::to_string(pMember->ObjID()) + " ";
        }
        return out;
    }
    std::vector<CPaint*> Members() const
    {
        std::vector<CPaint*> members;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            members.push_back(Root()->GetMember(i));
        return members;
    }

    // Every id the page handed out is held by an object of the page or
    // back on its free list: shapes made and dropped left no hole.
    void ExpectIdsAccountedFor() const
    {
        std::set<int32_t> held;
        std::vector<const CPaint*> stack{Root()};
        while (!stack.empty()) {
            const CPaint* pShape = stack.back();
            stack.pop_back();
            held.insert(pShape->ObjID());
            if (const auto* pGroup = dynamic_cast<const CGroup*>(pShape)) {
                for (int i = 0; i < pGroup->GetMemberCount(); ++i)
                    stack.push_back(pGroup->GetMember(i));
            }
        }
        const std::vector<int32_t>& free = Page(0)->GetFreeShapeIDs();
        const std::set<int32_t> freeSet(free.begin(), free.end());
        for (int32_t nID = 1; nID <= Page(0)->GetIdCounter(); ++nID)
            EXPECT_TRUE((held.count(nID) != 0) != (freeSet.count(nID) != 0)) << "id " << nID;
    }

    std::string m_dir;
    CSize m_played;
};

}  // namespace

TEST_F(ViewConvertMetafile, EachWholeObjectIsWrittenAndPlaysAsTheViewDrawsIt)
{
    CShape* pBox = AddLaidOutBox(150, 120, 90, 50, "Alpha");
    CShape* pLeft = AddLaidOutBox(320, 120, 40, 40);
    CShape* pRight = AddLaidOutBox(380, 150, 30, 60);
    Select({pLeft, pRight});
    ASSERT_EQ(View()->GroupSelection(FALSE), 1);
    CPaint* pGroup = View()->GetSelectedObject(0);
    CShape* pOuter = AddLaidOutBox(150, 240, 40, 30);
    CShape* pInner = AddLaidOutBox(220, 240, 40, 30);
    Select({pOuter, pInner});
    ASSERT_EQ(View()->GroupSelection(FALSE), 1);
    CPaint* pHeld = View()->GetSelectedObject(0);
    // The pictures lie away from the others, which are read from the view.
    CPaint* pMetafile = AddPicture(RecordPicture(), 800, 600);
    CPaint* pRaster = AddShape(std::make_unique<CRasterPicture>());

    // What the view shows at zoom 1 and drawing scale 1, before any mark.
    View()->DeselectAll();
    std::vector<std::unique_ptr<PixelCanvas>> shown;
    for (CPaint* pObject : {static_cast<CPaint*>(pBox), pGroup}) {
        const CRect rc = DeviceRect(Box(pObject));
        shown.push_back(std::make_unique<PixelCanvas>(rc.Width() + 1, rc.Height() + 1));
        ReadObject(pObject, *shown.back());
    }
    // The drawing is at 1:2 while the command runs.
    CDrawing* pDrawing = Doc()->GetDrawing();
    pDrawing->SetScaleValue(2.0);
    View()->GetContext()->UpdateScale();
    Doc()->SetModifiedFlag(FALSE);
    const int nSteps = History().GetCount();

    Select({pBox, pGroup, pHeld, pMetafile, pRaster});
    ASSERT_TRUE(View()->SetSelectedSubShape(pHeld, pInner));
    Convert();

    EXPECT_EQ(Files(),
              (std::set<std::string>{fs::path(FileOf(pBox)).filename().string(),
                                     fs::path(FileOf(pGroup)).filename().string()}));
    EXPECT_EQ(pDrawing->GetScaleCell()->GetValue(), 2.0);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(History().GetCount(), nSteps);
    const CPaint* objects[2] = {pBox, pGroup};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "box" : "group");
        PixelCanvas played(shown[i]->m_nWidth + 8, shown[i]->m_nHeight + 8);
        ASSERT_TRUE(PlayFile(FileOf(objects[i]), played));
        // Two pixels more each way than the box, for its right and bottom
        // edges.
        EXPECT_EQ(m_played, CSize(shown[i]->m_nWidth + 1, shown[i]->m_nHeight + 1));
        PixelCanvas object(shown[i]->m_nWidth, shown[i]->m_nHeight);
        ::BitBlt(object.m_hdc, 0, 0, object.m_nWidth, object.m_nHeight, played.m_hdc, 0, 0, SRCCOPY);
        ExpectSameImage(object, *shown[i]);
        EXPECT_GT(object.PixelsNot(pixeltest::kWhite).size(), 100u);
    }
}

TEST_F(ViewConvertMetafile, NothingEligibleAsksNothing)
{
    CPaint* pMetafile = AddPicture(RecordPicture(), 500, 300);
    Select({pMetafile});
    // No folder dialog: an unanswered one would fail the test.
    Command(ID_CONVERT_TO_METAFILE);
    EXPECT_TRUE(Files().empty());
}

TEST_F(ViewConvertMetafile, TheTitleStaysOneNameInTheFolder)
{
    CShape* pBox = AddLaidOutBox(150, 120, 90, 50);
    struct Case {
        const char* id;
        const char* pszTitle;
        const char* pszName;
    };
    const Case cases[] = {
        {"a separator", "/", "_"},
        {"separators of both kinds", "../up\\x", ".._up_x"},
        {"control characters and a line break",
         "a\x01"
         "b\nc\x7F",
         "a_b_c_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Doc()->SetTitle(c.pszTitle);
        Select({pBox});
        Convert();
        EXPECT_EQ(Files(), std::set<std::string>{fs::path(FileOf(pBox, c.pszName)).filename().string()});
        for (const auto& entry : fs::directory_iterator(m_dir))
            fs::remove(entry.path());
    }
    EXPECT_FALSE(fs::exists(m_dir + "/../up"));
}

TEST_F(ViewConvertMetafile, AnExistingFileIsReplacedAfterYesOnly)
{
    CShape* pA = AddLaidOutBox(150, 120, 90, 50);
    CShape* pB = AddLaidOutBox(300, 120, 40, 40);
    CShape* pC = AddLaidOutBox(400, 120, 40, 40);
    struct Case {
        const char* id;
        int nAnswerA;
        int nAnswerB;  // 0: not asked
        bool bWrittenA;
        bool bWrittenB;
        bool bWrittenC;
    };
    const Case cases[] = {
        {"yes, yes", IDYES, IDYES, true, true, true},
        {"no skips that object", IDNO, IDYES, false, true, true},
        {"cancel ends the command", IDCANCEL, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testenv::WriteFile(FileOf(pA), "old A");
        testenv::WriteFile(FileOf(pB), "old B");
        fs::remove(FileOf(pC));
        std::vector<CString> asked;
        const auto answer = [&asked](int nAnswer) {
            return [&asked, nAnswer](const CString& text, const CString&, UINT) {
                asked.push_back(text);
                return nAnswer;
            };
        };
        m_driver.AnswerMessageBox(answer(c.nAnswerA));
        if (c.nAnswerB != 0)
            m_driver.AnswerMessageBox(answer(c.nAnswerB));
        Select({pA, pB, pC});
        Convert();
        ASSERT_EQ(asked.size(), c.nAnswerB != 0 ? 2u : 1u);
        EXPECT_NE(asked[0].Find(FileOf(pA).c_str()), -1) << static_cast<LPCTSTR>(asked[0]);
        EXPECT_EQ(testenv::ReadFile(FileOf(pA)) != "old A", c.bWrittenA);
        EXPECT_EQ(testenv::ReadFile(FileOf(pB)) != "old B", c.bWrittenB);
        EXPECT_EQ(fs::exists(FileOf(pC)), c.bWrittenC);
    }
}

TEST_F(ViewConvertMetafile, AFileThatCannotBeWrittenIsNamedAndEndsTheCommand)
{
    CShape* pA = AddLaidOutBox(150, 120, 90, 50);
    CShape* pB = AddLaidOutBox(300, 120, 40, 40);
    struct Case {
        const char* id;
        std::function<void()> setUp;     // before the command
        std::function<void()> inDialog;  // while the folder dialog is open
        std::function<void()> cleanUp;
        bool bAsked;  // the replace question comes first
    };
    // A full disk: the file-size limit makes writes fail with EFBIG (the
    // signal it would raise ignored), as on a disk that has no room left.
    struct rlimit oldLimit {};
    void (*oldHandler)(int) = SIG_DFL;
    const Case cases[] = {
        {"the target is a folder",
         [&] { fs::create_directory(FileOf(pA)); },
         {},
         [&] { fs::remove(FileOf(pA)); },
         true},
        {"the folder vanished",
         {},
         [&] { fs::remove_all(m_dir); },
         [&] { fs::create_directory(m_dir); },
         false},
        {"the disk is full",
         [&] {
             oldHandler = ::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &oldLimit);
             struct rlimit limit = oldLimit;
             limit.rlim_cur = 64;
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         {},
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &oldLimit);
             ::signal(SIGXFSZ, oldHandler);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.setUp)
            c.setUp();
        std::vector<CString> told;
        if (c.bAsked)
            m_driver.AnswerMessageBox(IDYES);
        m_driver.AnswerMessageBox([&told](const CString& text, const CString&, UINT) {
            told.push_back(text);
            return IDOK;
        });
        Select({pA, pB});
        Convert(c.inDialog);
        if (c.cleanUp)
            c.cleanUp();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(FileOf(pA).c_str()), -1) << static_cast<LPCTSTR>(told[0]);
        EXPECT_FALSE(fs::is_regular_file(FileOf(pA)));
        EXPECT_FALSE(fs::exists(FileOf(pB))) << "the command ended";
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

// ---------------------------------------------------------------------------
// Ungroup of a metafile picture
// ---------------------------------------------------------------------------

TEST_F(ViewConvertMetafile, APictureIsConvertedAndDissolvedInOneStep)
{
    CShape* pBox = AddLaidOutBox(80, 80, 60, 40);
    CPaint* pPicture = AddPicture(RecordPicture(), 300, 200);
    CShape* pTop = AddLaidOutBox(600, 500, 60, 40);
    const CDRect pictureBox = Box(pPicture);
    const std::string strBefore = Structure();
    const CPageCells cellsBefore = TakePageCells(*Root());
    const std::vector<CPaint*> before = Members();

    Select({pPicture});
    const int nIndex = History().GetCurrentIndex();
    Command(ID_UNGROUP);
    EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);
    EXPECT_EQ(History().GetActionNameID(History().GetCurrentIndex(), TRUE), IDS_ACTION_UNGROUP);
    EXPECT_EQ(Root()->IndexOfMember(pPicture), -1);
    // The picture's shapes are on top, selected.
    const std::vector<CPaint*> after = Members();
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(after[0], pBox);
    EXPECT_EQ(after[1], pTop);
    const std::vector<CPaint*> converted(after.begin() + 2, after.end());
    std::vector<CPaint*> selected;
    for (int i = 0; i < View()->GetSelectionCount(); ++i)
        selected.push_back(View()->GetSelectedObject(i));
    EXPECT_EQ(selected, converted);
    for (CPaint* pShape : converted) {
        EXPECT_EQ(pShape->GetType(), SHAPE_PATH);
        const CDRect box = Box(pShape);
        EXPECT_GE(box.left, pictureBox.left - 1.0);
        EXPECT_LE(box.right, pictureBox.right + 1.0);
        EXPECT_GE(box.top, pictureBox.top - 1.0);
        EXPECT_LE(box.bottom, pictureBox.bottom + 1.0);
    }
    const std::string strAfter = Structure();

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Members(), before);
    EXPECT_EQ(Structure(), strBefore);
    EXPECT_EQ(DifferingCells(cellsBefore, TakePageCells(*Root())), "");
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(Structure(), strAfter);
}

TEST_F(ViewConvertMetafile, APictureThatDoesNotConvertStaysAndUngroupGoesOn)
{
    AddLaidOutBox(80, 80, 60, 40);
    CShape* pLeft = AddLaidOutBox(320, 120, 40, 40);
    CShape* pRight = AddLaidOutBox(380, 150, 30, 60);
    Select({pLeft, pRight});
    ASSERT_EQ(View()->GroupSelection(FALSE), 1);
    CPaint* pGroup = View()->GetSelectedObject(0);
    // An empty picture, one whose size is not finite, one far beyond any
    // page, and one whose metafile's frame is turned inside out.
    CPaint* pEmpty = AddPicture(nullptr, 300, 200);
    CPaint* pNaN = AddPicture(RecordPicture(), 300, 300);
    pNaN->GetTransformCells()->Width.SetValue(std::nan(""));
    CPaint* pHuge = AddPicture(RecordPicture(), 300, 400);
    pHuge->GetTransformCells()->Height.SetValue(1e12);
    const RECT inverted{4000, 3000, 0, 0};
    HDC hdc = ::CreateEnhMetaFile(nullptr, nullptr, &inverted, nullptr);
    ::Rectangle(hdc, 10, 10, 60, 50);
    CPaint* pInverted = AddPicture(::CloseEnhMetaFile(hdc), 300, 500);
    const std::vector<CPaint*> pictures{pEmpty, pNaN, pHuge, pInverted};
    const size_t nFonts = Doc()->GetDrawing()->GetFontList()->size();

    Select({pEmpty, pNaN, pHuge, pInverted, pGroup});
    int nTold = 0;
    m_driver.AnswerEveryMessageBox([&nTold](const CString& text, const CString&, UINT) {
        CString strFailed;
        strFailed.LoadString(IDS_CHOOSER_INSERT_FAILED);
        EXPECT_EQ(text, strFailed);
        ++nTold;
        return IDOK;
    });
    const int nIndex = History().GetCurrentIndex();
    Command(ID_UNGROUP);
    m_driver.AnswerEveryMessageBox({});
    EXPECT_EQ(nTold, 4);
    for (CPaint* pPicture : pictures)
        EXPECT_NE(Root()->IndexOfMember(pPicture), -1);
    // The group was dissolved all the same, in the one step.
    EXPECT_EQ(Root()->IndexOfMember(pGroup), -1);
    EXPECT_NE(Root()->IndexOfMember(pLeft), -1);
    EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);
    EXPECT_EQ(Doc()->GetDrawing()->GetFontList()->size(), nFonts);
    // The failed groups gave their ids back.
    ExpectIdsAccountedFor();
}

TEST_F(ViewConvertMetafile, ACancelledConversionSaysNothingAndChangesNothing)
{
    CPaint* pPicture = AddPicture(RecordPicture(), 300, 200);
    CCancelAtOnce progress;
    m_pApp->m_pProgress = &progress;
    const std::string strBefore = Structure();
    const int nSteps = History().GetCount();
    Select({pPicture});
    // No message box: an unanswered one would fail the test.
    Command(ID_UNGROUP);
    EXPECT_EQ(progress.m_nSteps, 1);
    EXPECT_EQ(Structure(), strBefore);
    EXPECT_EQ(History().GetCount(), nSteps);
    ExpectIdsAccountedFor();
}

}  // namespace viewtest
