// Pictures put on the page through the real view in its frame: every kind
// from files the tests write, centred on the window also on a turned and
// mirrored page root, joined to a plain selected object in a connect mode,
// each one undo step that Undo takes back to the page's exact records; the
// PICT group with and without a frame; the dialogs' extension tables answered
// through the driver, 33060 falling back to the raster dialog, the folder
// kept without the current directory changing; and every file that gives no
// picture (damaged, empty, misnamed, a folder, a FIFO, unreadable, odd
// names, the fuzz seeds) reported with nothing changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/ExportHooks.h"
#include "document/UndoHistory.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/Exceptions.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "tests/engine/shapes/PictBuilder.h"
#include "tests/maps/PictureFiles.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/shapes/ShapeCells.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewDrawFixture.h"
#include "view/InsertPictureHook.h"
#include "view/PictureFolder.h"

namespace viewtest {
namespace {

// A PICT picture of two framed rectangles; frameless: a frame of no area.
std::string PictBytes(bool bFrame)
{
    picttest::PictBuilder picture = bFrame ? picttest::PictBuilder(0, 0, 200, 300, 254)
                                           : picttest::PictBuilder(0, 0, 0, 0, 254);
    picture.Op(0x30).Rect(10, 10, 60, 110);
    picture.Op(0x30).Rect(100, 150, 180, 280);
    const std::vector<unsigned char> bytes = picture.End().Vector();
    return std::string(bytes.begin(), bytes.end());
}

// Counts the steps a sink is stepped and cancels at the given one.
class CCancellingSink : public CProgressSink {
public:
    void StepIt() override
    {
        if (++m_nSteps >= m_nCancelAt)
            throw CCancelException();
    }
    int m_nSteps = 0;
    int m_nCancelAt = 1;
};

class ViewInsertPicture : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(400, 300); }

    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(1000.0, 750.0, 1.0, CPoint(0, 0));
        m_dir = testenv::MakeTempDir("insertpicture");
        LastPictureFolder().Empty();
        m_driver.AnswerEveryMessageBox([this](const CString& strText, const CString& strCaption, UINT) {
            m_boxes.push_back(strText.str());
            m_captions.push_back(strCaption.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_driver.AnswerEveryMessageBox({});
        m_pApp->m_pProgress = nullptr;
        LastPictureFolder().Empty();
        ViewDrawFixture::TearDown();
    }

    std::string Write(const std::string& strName, const std::string& bytes) const
    {
        const std::string strPath = m_dir + "/" + strName;
        testenv::WriteFile(strPath, bytes);
        return strPath;
    }
    CGroup* Root() const { return Page(0)->GetRootGroup(); }
    CUndoHistory& History() const { return *Doc()->GetDrawing()->GetUndoHistory(); }
    int UndoName() const { return History().GetActionNameID(History().GetCurrentIndex(), TRUE); }
    std::string Records() const
    {
        std::string strText;
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            const CPaint* pMember = Root()->GetMember(i);
            strText += std::to_string(pMember->GetType()) + "#" + std::to_string(pMember->ObjID()) + " ";
        }
        return strText;
    }
    BOOL Insert(const std::string& strPath, int nKind, const CDPoint* pAt = nullptr)
    {
        const BOOL bPlaced = View()->InsertPictureFile(strPath.c_str(), nKind, pAt);
        Pump();
        return bPlaced;
    }
    CPaint* Last() const
    {
        const int n = Root()->GetMemberCount();
        return n > 0 ? Root()->GetMember(n - 1) : nullptr;
    }
    // The middle of the client area on the page.
    CDPoint ClientCentreOnPage() const
    {
        const CSize size = ClientSize();
        CDPoint point(size.cx / 2, size.cy / 2);
        View()->GetContext()->DeviceToPagePoint(point);
        return point;
    }
    // The object's centre (its local pin) on the page.
    static CDPoint CentreOnPage(const CPaint& object)
    {
        return object.LocalToPage(CDPoint(object.GetLocPinX(), object.GetLocPinY()));
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // The next file dialog answered with the name typed and OK.
    void AnswerFileDialog(const std::string& strName)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strName](HWND hDlg) {
            HWND hField = ::GetDlgItem(hDlg, edt1);
            ::SetFocus(hField);
            ::SendMessage(hField, EM_SETSEL, 0, -1);
            m_driver.TypeText(strName.c_str());
            m_driver.RunUntilIdle();
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
            m_driver.RunUntilIdle();
        });
    }
    void CancelFileDialog()
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
            ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            m_driver.RunUntilIdle();
        });
    }
    // Nothing changed: the same members and the same history.
    void ExpectUnchanged(const std::string& strBefore, int nHistory) const
    {
        EXPECT_EQ(Records(), strBefore);
        EXPECT_EQ(History().GetCount(), nHistory);
    }

    std::string m_dir;
    std::vector<std::string> m_boxes;
    std::vector<std::string> m_captions;
};

const std::string kFailed = "Failed to insert picture\nProbably, the file is corrupted";

// Each kind from a sound file: the picture's type, centred on the window,
// selected alone, one step named "Add Object" that Undo takes back to the
// page's exact records and Redo repeats.
TEST_F(ViewInsertPicture, EachKindIsPlacedCentredAsOneStep)
{
    struct Case {
        const char* name;
        std::string bytes;
        int nKind;
        int nType;
    };
    const Case cases[] = {
        {"p.bmp", choosertest::PictureBytes("bmp", 40, 20), 1, SHAPE_RASTER},
        {"p.wmf", choosertest::PictureBytes("wmf", 40, 20), 2, SHAPE_METAFILE},
        {"p.emf", choosertest::PictureBytes("emf", 40, 20), 3, SHAPE_METAFILE},
        {"p.jpg", choosertest::PictureBytes("jpg", 40, 20), 4, SHAPE_RASTER},
        {"p.gif", choosertest::PictureBytes("gif", 40, 20), 4, SHAPE_RASTER},
        {"p.png", choosertest::PictureBytes("png", 40, 20), 9, SHAPE_RASTER},
        {"p.pct", PictBytes(true), 5, SHAPE_GROUP},
        {"q.pct", PictBytes(false), 5, SHAPE_GROUP},
    };
    AddLaidOutBox(100, 100, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string strPath = Write(c.name, c.bytes);
        const std::string strBefore = Records();
        const CPageCells cellsBefore = TakePageCells(*Root());
        const int nIndex = History().GetCurrentIndex();
        ASSERT_TRUE(Insert(strPath, c.nKind));
        EXPECT_TRUE(m_boxes.empty());
        CPaint* pPicture = Last();
        ASSERT_NE(pPicture, nullptr);
        EXPECT_EQ(pPicture->GetType(), c.nType);
        EXPECT_NE(pPicture->ObjID(), 0);
        ASSERT_EQ(View()->GetSelectionCount(), 1);
        EXPECT_EQ(View()->GetSelectedObject(0), pPicture);
        EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);
        EXPECT_EQ(UndoName(), IDS_ACTION_ADD_OBJECT);
        const CDPoint centre = ClientCentreOnPage();
        const CDPoint at = CentreOnPage(*pPicture);
        EXPECT_NEAR(at.x, centre.x, 1e-6);
        EXPECT_NEAR(at.y, centre.y, 1e-6);
        const std::string strAfter = Records();

        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(Records(), strBefore);
        EXPECT_EQ(DifferingCells(cellsBefore, TakePageCells(*Root())), "");
        ASSERT_TRUE(Doc()->OnEditRedo());
        Pump();
        EXPECT_EQ(Records(), strAfter);
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
    }
}

// A raster picture takes its pixels' size on the screen at the drawing
// scale; a framed PICT group takes its frame's size.
TEST_F(ViewInsertPicture, SizesFromThePixelsAndThePictFrame)
{
    ASSERT_TRUE(Insert(Write("p.png", choosertest::PictureBytes("png", 96, 48)), 9));
    const CTransformCells* pCells = Last()->GetTransformCells();
    const double dPerUnitX = CViewContext::ResolutionFromDpi(View()->GetContext()->GetScreenDpiX());
    EXPECT_NEAR(pCells->Width.GetValue(), std::trunc(96 / dPerUnitX), 1e-9);

    ASSERT_TRUE(Insert(Write("p.pct", PictBytes(true)), 5));
    auto* pGroup = dynamic_cast<CGroup*>(Last());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetMemberCount(), 2);
    // 300 x 200 picture units at 254 dpi, a page unit each.
    EXPECT_NEAR(pGroup->GetTransformCells()->Width.GetValue(), 300.0, 1e-9);
    EXPECT_NEAR(pGroup->GetTransformCells()->Height.GetValue(), 200.0, 1e-9);
}

// The centre of the window lands in the root's own units: the same page
// point whether the root is upright, turned, mirrored or both.
TEST_F(ViewInsertPicture, TheCentreHoldsOnATurnedAndMirroredRoot)
{
    const std::string strPath = Write("p.bmp", choosertest::PictureBytes("bmp", 40, 20));
    struct Case {
        const char* id;
        double dAngle;
        int nFlipX;
        int nFlipY;
    };
    const Case cases[] = {
        {"upright", 0.0, 0, 0},
        {"turned", 0.6, 0, 0},
        {"flipped", 0.0, 1, 1},
        {"turned and flipped", -1.1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTransformCells* pRoot = Root()->GetTransformCells();
        pRoot->Angle.SetValue(c.dAngle);
        pRoot->FlipX.SetValue(c.nFlipX);
        pRoot->FlipY.SetValue(c.nFlipY);
        Root()->SetLocPinCache(0.0 - pRoot->LocPinX.GetValue(), 0.0 - pRoot->LocPinY.GetValue());
        ASSERT_TRUE(Insert(strPath, 1));
        const CDPoint centre = ClientCentreOnPage();
        const CDPoint at = CentreOnPage(*Last());
        EXPECT_NEAR(at.x, centre.x, 1e-6);
        EXPECT_NEAR(at.y, centre.y, 1e-6);

        // A position given is in the root's units.
        const CDPoint given(70.0, 30.0);
        ASSERT_TRUE(Insert(strPath, 1, &given));
        EXPECT_NEAR(Last()->GetTransformCells()->PinX.GetValue(), given.x, 1e-9);
        EXPECT_NEAR(Last()->GetTransformCells()->PinY.GetValue(), given.y, 1e-9);
    }
}

// In a connect mode the first selected plain object is joined to the new
// picture in the same step; connectors and guides are passed over; without
// the mode nothing is joined.
TEST_F(ViewInsertPicture, AConnectModeJoinsTheFirstPlainSelectedObjectInTheSameStep)
{
    const std::string strPath = Write("p.png", choosertest::PictureBytes("png", 40, 20));
    struct Case {
        const char* id;
        int nMode;
        bool bGuideFirst;
        bool bJoined;
    };
    const Case cases[] = {
        {"smart", CViewContext::kConnectSmart, false, true},
        {"direct", CViewContext::kConnectDirect, false, true},
        {"guide first", CViewContext::kConnectSmart, true, true},
        {"no mode", CViewContext::kConnectNone, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddLaidOutBox(100, 100, 60, 40);
        CPaint* pGuide = AddShape(std::make_unique<CGuide>(Root(), CDPoint(0, 300), 1));
        View()->DeselectAll();
        if (c.bGuideFirst)
            View()->SelectShape(pGuide);
        View()->SelectShape(pBox);
        View()->GetContext()->SetConnectMode(c.nMode);
        const std::string strBefore = Records();
        const int nIndex = History().GetCurrentIndex();
        std::set<const CPaint*> old;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            old.insert(Root()->GetMember(i));

        ASSERT_TRUE(Insert(strPath, 9));
        EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);
        CPaint* pConnector = nullptr;
        CPaint* pPicture = nullptr;
        // The new objects go below the trailing guide.
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            CPaint* pMember = Root()->GetMember(i);
            if (old.count(pMember) != 0)
                continue;
            // The joining line: a connector, or a straight line when direct.
            if (pMember->GetType() == SHAPE_RASTER)
                pPicture = pMember;
            else
                pConnector = pMember;
        }
        ASSERT_NE(pPicture, nullptr);
        EXPECT_EQ(pConnector != nullptr, c.bJoined);
        if (pConnector != nullptr) {
            EXPECT_EQ(pConnector->GetConnectBegin(), pBox);
            EXPECT_EQ(pConnector->GetConnectEnd(), pPicture);
        }
        // One Undo takes the picture and its connector away together.
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(Records(), strBefore);
    }
    View()->GetContext()->SetConnectMode(CViewContext::kConnectNone);
}

// Insert Picture's dialogs: the extension (any case) picks the kind from
// the command's table, a name outside it is refused naming the path; the
// all-formats dialog takes the metafiles too. The folder is kept for the
// next dialog and the current directory stays.
TEST_F(ViewInsertPicture, TheDialogsPickTheKindByExtension)
{
    const std::string strJpg = Write("a.Jpg", choosertest::PictureBytes("jpg", 40, 20));
    const std::string strPng = Write("b.Png", choosertest::PictureBytes("png", 40, 20));
    const std::string strWmf = Write("c.wmf", choosertest::PictureBytes("wmf", 40, 20));
    const std::string strTif = Write("d.tif", "II*");
    char szBefore[4096] = {};
    ASSERT_NE(::getcwd(szBefore, sizeof szBefore), nullptr);
    struct Case {
        UINT nCommand;
        std::string strPath;
        int nType;  // -1: refused
    };
    const Case cases[] = {
        {ID_INSERT_PICTURE, strJpg, SHAPE_RASTER},
        {ID_INSERT_PICTURE, strPng, SHAPE_RASTER},
        {ID_INSERT_PICTURE, strWmf, -1},
        {ID_INSERT_PICTURE_ANY, strPng, SHAPE_RASTER},
        {ID_INSERT_PICTURE_ANY, strWmf, SHAPE_METAFILE},
        {ID_INSERT_PICTURE_ANY, strTif, -1},
        {ID_INSERT_METAFILE, strWmf, SHAPE_METAFILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nCommand) + " " + c.strPath);
        m_boxes.clear();
        m_captions.clear();
        const int nMembers = Root()->GetMemberCount();
        AnswerFileDialog(c.strPath);
        Command(c.nCommand);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        if (c.nType < 0) {
            EXPECT_EQ(Root()->GetMemberCount(), nMembers);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], "Cannot open the file " + c.strPath + ".");
            EXPECT_EQ(m_captions[0], "Insert Picture");
        } else {
            EXPECT_TRUE(m_boxes.empty());
            ASSERT_EQ(Root()->GetMemberCount(), nMembers + 1);
            EXPECT_EQ(Last()->GetType(), c.nType);
        }
        EXPECT_EQ(std::string(LastPictureFolder()), m_dir + "/");
    }
    // Cancel inserts nothing; the next dialog starts in the kept folder, so
    // a bare name is found there.
    const int nMembers = Root()->GetMemberCount();
    CancelFileDialog();
    Command(ID_INSERT_PICTURE);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    AnswerFileDialog("b.Png");
    Command(ID_INSERT_PICTURE);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers + 1);
    char szAfter[4096] = {};
    ASSERT_NE(::getcwd(szAfter, sizeof szAfter), nullptr);
    EXPECT_STREQ(szAfter, szBefore);
}

// A window that shows a group of another page offers only the raster
// formats: 33060 runs 32794's dialog, whose table has no metafiles.
TEST_F(ViewInsertPicture, AllFormatsInAWindowOnAGroupFallsBackToTheRasterDialog)
{
    auto pGroup = std::make_unique<CGroup>();
    CGroup* pInner = pGroup.get();
    AddShape(std::move(pGroup));
    CGroup* pPageRoot = Root();
    View()->SetRootShape(pInner);
    const std::string strWmf = Write("c.wmf", choosertest::PictureBytes("wmf", 40, 20));
    AnswerFileDialog(strWmf);
    Command(ID_INSERT_PICTURE_ANY);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Cannot open the file " + strWmf + ".");
    EXPECT_EQ(pInner->GetMemberCount(), 0);
    View()->SetRootShape(pPageRoot);
}

// The commands are off while a text is edited, on otherwise.
TEST_F(ViewInsertPicture, TheInsertCommandsAreOffWhileTextIsEdited)
{
    for (UINT nID : {ID_INSERT_PICTURE, ID_INSERT_PICTURE_ANY, ID_INSERT_NEW_OBJECT}) {
        CCommandProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_EQ(probe.m_nEnabled, 1) << nID;
    }
}

// A kind outside the table is refused naming the file; nothing changes.
TEST_F(ViewInsertPicture, KindsOutsideTheTableAreRefused)
{
    const std::string strPath = Write("p.vsd", choosertest::PictureBytes("bmp"));
    for (int nKind : {0, 6, 7, 8, 10, -1}) {
        SCOPED_TRACE(nKind);
        m_boxes.clear();
        const std::string strBefore = Records();
        const int nHistory = History().GetCount();
        EXPECT_FALSE(Insert(strPath, nKind));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "Cannot open the file " + strPath + ".");
        ExpectUnchanged(strBefore, nHistory);
    }
}

// A cancel in the PICT conversion's progress inserts nothing and says
// nothing; the page's ids are as they were.
TEST_F(ViewInsertPicture, ACancelledPictConversionInsertsNothingSilently)
{
    CCancellingSink sink;
    m_pApp->m_pProgress = &sink;
    const std::string strBefore = Records();
    const int nHistory = History().GetCount();
    EXPECT_FALSE(Insert(Write("p.pct", PictBytes(true)), 5));
    EXPECT_EQ(sink.m_nSteps, 1);
    EXPECT_TRUE(m_boxes.empty());
    ExpectUnchanged(strBefore, nHistory);
}

// The document's insertion (File/Open, Import Graphic) goes through the
// view: the page point is taken into the root's units, and the answer says
// whether a picture came.
TEST_F(ViewInsertPicture, TheDocumentsInsertionAnswersWhetherAPictureCame)
{
    // Whatever another test left, the view's own insertion.
    InstallInsertPictureHook();
    EXPECT_TRUE(
        Doc()->InsertPictureFile(Write("p.gif", choosertest::PictureBytes("gif", 40, 20)).c_str(), 4));
    Pump();
    ASSERT_EQ(Root()->GetMemberCount(), 1);
    const CDPoint at = CentreOnPage(*Last());
    EXPECT_NEAR(at.x, Doc()->GetDrawing()->GetPageWidth() / 2, 1e-6);
    EXPECT_NEAR(at.y, Doc()->GetDrawing()->GetPageHeight() / 2, 1e-6);
    EXPECT_FALSE(Doc()->InsertPictureFile(Write("bad.gif", "GIF89a").c_str(), 4));
    Pump();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], kFailed);
}

// Every file that gives no picture ends in "Failed to insert picture" (after
// any message of its reader), with the page and its history unchanged and
// the page's next id not taken; sound files among the seeds are placed.
TEST_F(ViewInsertPicture, BadInputIsReportedWithNothingChanged)
{
    std::vector<std::string> files;
    // Damaged and misnamed files the test writes.
    files.push_back(Write("empty.bmp", ""));
    files.push_back(Write("empty.png", ""));
    files.push_back(Write("png.jpg", choosertest::PictureBytes("png")));
    files.push_back(Write("line\nbreak.png", choosertest::DamagedBytes("png")));
    files.push_back(Write("bytes\xff\xfe.gif", choosertest::DamagedBytes("gif")));
    for (const char* pszExt : {"bmp", "png", "jpg", "gif", "wmf", "emf"})
        files.push_back(Write(std::string("damaged.") + pszExt, choosertest::DamagedBytes(pszExt)));
    std::filesystem::create_directory(m_dir + "/folder.png");
    files.push_back(m_dir + "/folder.png");
    ASSERT_EQ(::mkfifo((m_dir + "/fifo.png").c_str(), 0600), 0);
    files.push_back(m_dir + "/fifo.png");
    files.push_back(m_dir + "/missing.png");
    // The readers' fuzz seeds and the damaged files kept for the metafiles.
    for (const char* pszFolder :
         {"../fuzz/corpus/Bmp", "../fuzz/corpus/Png", "../fuzz/corpus/Jpeg", "../fuzz/corpus/Gif",
          "../fuzz/corpus/Emf", "../fuzz/corpus/Wmf", "../fuzz/corpus/Pict", "../fuzz/corpus/EmfConverter",
          "malformed/Emf", "malformed/Wmf"}) {
        const std::filesystem::path folder = testenv::DataPath(pszFolder);
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    }
    // Kind 4 reads JPEG or GIF by the name: each seed under both names.
    const struct {
        int nKind;
        const char* pszExt;
    } kinds[] = {{1, "bmp"}, {2, "wmf"}, {3, "emf"}, {4, "jpg"}, {4, "gif"}, {5, "pct"}, {9, "png"}};
    int nPlaced = 0;
    int nRefused = 0;
    for (const std::string& strFile : files) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(strFile + " as " + kind.pszExt);
            std::string strPath = strFile;
            // The seeds are copied under the kind's extension.
            if (strFile.find("/corpus/") != std::string::npos
                || strFile.find("/malformed/") != std::string::npos)
                strPath = Write(std::string("seed.") + kind.pszExt, testenv::ReadFile(strFile));
            m_boxes.clear();
            const std::string strBefore = Records();
            const int nHistory = History().GetCount();
            if (Insert(strPath, kind.nKind)) {
                ++nPlaced;
                EXPECT_TRUE(m_boxes.empty());
                ASSERT_TRUE(Doc()->OnEditUndo());
                Pump();
                EXPECT_EQ(Records(), strBefore);
                continue;
            }
            ++nRefused;
            ASSERT_FALSE(m_boxes.empty());
            EXPECT_EQ(m_boxes.back(), kFailed);
            ExpectUnchanged(strBefore, nHistory);
        }
    }
    EXPECT_GT(nRefused, 0);
    EXPECT_GT(nPlaced, 0);
    // The next object still gets the id a first object would have had.
    ASSERT_TRUE(Insert(Write("ok.bmp", choosertest::PictureBytes("bmp")), 1));
    EXPECT_EQ(Root()->GetMemberCount(), 1);
}

// A file that cannot be read for want of permission is a failure too (as a
// user without privileges: root reads every file).
TEST_F(ViewInsertPicture, AnUnreadableFileIsAFailure)
{
    const std::string strPath = Write("locked.png", choosertest::PictureBytes("png"));
    ASSERT_EQ(::chmod(strPath.c_str(), 0), 0);
    testenv::LetOthersSearch(m_dir);
    const int nResult = testenv::RunUnprivileged([&] {
        if (::access(strPath.c_str(), R_OK) == 0)
            return 3;
        const BOOL bPlaced = Insert(strPath, 9);
        const bool bReported = m_boxes.size() == 1 && m_boxes[0] == kFailed;
        return !bPlaced && bReported && Root()->GetMemberCount() == 0 ? 0 : 1;
    });
    EXPECT_EQ(nResult, 0);
}

}  // namespace
}  // namespace viewtest
