// The EPS export's test fixture (EpsExportFixture.h).
#include "tests/document/EpsExportFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/Page.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/PostScriptWriter.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "tests/support/shapes/PathSections.h"

namespace doctest {

namespace {

// Formats up to four numbers for a log line. All four arguments are always passed, and printf
// ignores those the format has no conversion for, as in "pageinfo %g" with three zeros. %g keeps
// six significant digits, so 0.12345678 is logged as 0.123457. snprintf cuts the text off at 159
// characters.
std::string Format(const char* pszFormat, double a, double b, double c, double d)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pszFormat, a, b, c, d);
    return buffer;
}

}  // namespace

// The log line holds just the key, in decimal, while m_Fonts keeps a copy of the font for tests
// that look at its fields. Recording comes before forwarding, so the log shows the order in which
// calls arrived.
void CRecordingEpsWriter::AddFont(DWORD nKey, const PsFont& font)
{
    m_Log.push_back("font " + std::to_string(nKey));
    m_Fonts.emplace_back(nKey, font);
    CEpsWriter::AddFont(nKey, font);
}

void CRecordingEpsWriter::AddGlyph(DWORD nKey, const PsGlyph& glyph)
{
    m_Log.push_back("glyph " + std::to_string(nKey) + " " + std::to_string(glyph.nCode));
    m_Glyphs.emplace_back(nKey, glyph);
    CEpsWriter::AddGlyph(nKey, glyph);
}

void CRecordingEpsWriter::AddColor(int nRed, int nGreen, int nBlue)
{
    m_Log.push_back("color " + std::to_string(nRed) + " " + std::to_string(nGreen) + " "
                    + std::to_string(nBlue));
    CEpsWriter::AddColor(nRed, nGreen, nBlue);
}

void CRecordingEpsWriter::SetEpsMode(bool bEps)
{
    m_Log.push_back(bEps ? "eps 1" : "eps 0");
    CEpsWriter::SetEpsMode(bEps);
}

void CRecordingEpsWriter::SetOptions(BYTE nPatterns1, BYTE nPatterns2, BYTE nEmbedFonts)
{
    // to_string promotes a BYTE to int, so the value 1 is logged as the digit 1 and not as a
    // control character.
    m_Log.push_back("options " + std::to_string(nPatterns1) + " " + std::to_string(nPatterns2) + " "
                    + std::to_string(nEmbedFonts));
    CEpsWriter::SetOptions(nPatterns1, nPatterns2, nEmbedFonts);
}

void CRecordingEpsWriter::SetPageInfo(double dScale)
{
    m_Log.push_back(Format("pageinfo %g", dScale, 0, 0, 0));
    CEpsWriter::SetPageInfo(dScale);
}

void CRecordingEpsWriter::SetPageSize(double dLeft, double dTop, double dWidth, double dHeight)
{
    m_Log.push_back(Format("pagesize %g %g %g %g", dLeft, dTop, dWidth, dHeight));
    m_PageBox = CDRect(dLeft, dTop, dWidth, dHeight);
    CEpsWriter::SetPageSize(dLeft, dTop, dWidth, dHeight);
}

int CRecordingEpsWriter::Open()
{
    m_Log.push_back("open");
    return CEpsWriter::Open();
}

int CRecordingEpsWriter::BeginPage()
{
    m_Log.push_back("begin");
    return CEpsWriter::BeginPage();
}

// The log line carries the page number alone; the shadow offsets are only forwarded. m_Shapes
// holds bare pointers, so a test must compare them while the drawing still owns the shapes.
void CRecordingEpsWriter::WriteShape(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                                     int nPage)
{
    m_Log.push_back("shape " + std::to_string(nPage));
    m_Shapes.push_back(pShape);
    CEpsWriter::WriteShape(pShape, dShadowX, dShadowY, pDrawing, nPage);
}

int CRecordingEpsWriter::EndPage()
{
    m_Log.push_back("end");
    return CEpsWriter::EndPage();
}

int CRecordingEpsWriter::Close()
{
    m_Log.push_back("close");
    return CEpsWriter::Close();
}

std::vector<std::string> CRecordingEpsWriter::Lines(const std::string& kind) const
{
    std::vector<std::string> lines;
    for (const std::string& line : m_Log) {
        // The added space makes the match a whole first word: "page" does not find "pageinfo 1".
        // Lines without arguments, such as "open", have no space after the word and need the
        // equality test.
        if (line.compare(0, kind.size() + 1, kind + " ") == 0 || line == kind)
            lines.push_back(line);
    }
    return lines;
}

// A failed ASSERT leaves this method at once and skips the test body, but TearDown still runs, so
// it has to cope with a half-finished setup.
void EpsExportTest::SetUp()
{
    DocFixture::SetUp();
    PsResetForTests();
    SetEpsWriterForTests(&m_Writer);
    char szTemplate[] = "/tmp/kestrav-eps-XXXXXX";
    // mkdtemp replaces the X's inside the array, so the template must be writable and m_strDir is
    // taken from it afterwards.
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    m_strDir = szTemplate;
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
        m_Messages.emplace_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
    m_pDoc = NewDoc();
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = View(m_pDoc, 0);
    ASSERT_NE(m_pView, nullptr);
    if (m_pView->m_nPage < 0)
        m_pView->AttachPage(0);
    ASSERT_EQ(m_pView->m_nPage, 0);
    m_pRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    ASSERT_NE(m_pRoot, nullptr);
}

void EpsExportTest::TearDown()
{
    // The hook points at the member m_Writer, so it is cleared before the fixture object goes
    // away.
    SetEpsWriterForTests(nullptr);
    PsResetForTests();
    // The name is empty when mkdtemp failed, and then there is nothing to remove.
    if (!m_strDir.empty()) {
        std::error_code error;
        // A test may have made the folder read-only, which would stop its files from being
        // deleted, so the owner's rights are put back first. The error_code overloads keep a
        // failure here from throwing.
        std::filesystem::permissions(m_strDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_strDir, error);
    }
    DocFixture::TearDown();
}

namespace {

// Parent, context, parent transform and an id; then the group takes it.
CShape* Place(CGroup* pGroup, std::unique_ptr<CShape> pShape, double left, double top, double w, double h,
              CViewContext* pContext)
{
    // The pin is the box's centre, given once in the parent's coordinates and once in the shape's
    // own. With left 10 and w 4, PinX is 12 and LocPinX is 2, so local x 0 lands on 12 - 2 = 10.
    CTransformCells* t = pShape->GetTransformCells();
    t->Width.SetValue(w);
    t->Height.SetValue(h);
    t->PinX.SetValue(left + w / 2);
    t->PinY.SetValue(top + h / 2);
    t->LocPinX.SetValue(w / 2);
    t->LocPinY.SetValue(h / 2);
    pShape->UpdateLocPinCache();
    // Taken before the move below empties the unique_ptr; the caller gets a pointer it does not
    // own.
    CShape* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

}  // namespace

CShape* EpsExportTest::AddBox(double left, double top, double w, double h, CGroup* pGroup)
{
    CGroup* pInto = pGroup != nullptr ? pGroup : m_pRoot;
    CShape* pShape = Place(pInto, std::make_unique<CShape>(), left, top, w, h, m_pView->GetViewContext());
    // The corners are local, from (0, 0) to (w, h), because the pin already carries the position.
    // The fifth point repeats the first.
    CGeometry* pSection = AddPolyline(*pShape, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}});
    pSection->Filled.SetValue(1);
    CloseSection(*pSection);
    CLineFormat& line = *pShape->GetLineFormat();
    line.LinePattern = 1;
    line.LineWeight = 0;
    line.LineBegin = 0;
    line.LineEnd = 0;
    CFillRecord& fill = *pShape->GetFillRecord();
    fill.FillPattern = 1;
    fill.ShadowPattern = 0;
    return pShape;
}

CShape* EpsExportTest::AddLine(std::initializer_list<CDPoint> points)
{
    // Start values beyond any expected coordinate, so the first point replaces all four.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const CDPoint& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // A level or upright line would have a frame without height or width, so each side is at least
    // 1. From (10, 20) to (50, 20) gives w 40, h 1 and the local points (0, 0) and (40, 0).
    const double w = std::max(right - left, 1.0);
    const double h = std::max(bottom - top, 1.0);
    CShape* pShape = Place(m_pRoot, std::make_unique<CShape>(), left, top, w, h, m_pView->GetViewContext());
    std::vector<CDPoint> local;
    for (const CDPoint& p : points)
        local.emplace_back(p.x - left, p.y - top);
    CGeometry* pSection = nullptr;
    if (local.size() == 2)
        pSection = AddPolyline(*pShape, {local[0], local[1]});
    else if (local.size() == 3)
        pSection = AddPolyline(*pShape, {local[0], local[1], local[2]});
    (void)pSection;
    CLineFormat& line = *pShape->GetLineFormat();
    line.LinePattern = 1;
    line.LineWeight = 0;
    line.LineBegin = 0;
    line.LineEnd = 0;
    line.LineEndSize = 2;
    CFillRecord& fill = *pShape->GetFillRecord();
    fill.FillPattern = 0;
    fill.ShadowPattern = 0;
    return pShape;
}

// The text goes in first, then run 0 gets its format. nFont is an index as returned by AddFont,
// and only the low eight bits of nStyle are kept.
void EpsExportTest::SetText(CShape& shape, const char* pszText, int nFont, int nStyle, int nSize)
{
    CTextBlock* pText = shape.GetTextBlock(0);
    pText->SetText(pszText, nullptr);
    CCharacterRun* pRun = pText->GetCharacterRun(0);
    pRun->Font.SetValue(nFont);
    pRun->Size.SetValue(nSize);
    pRun->CharStyle.SetValue(static_cast<BYTE>(nStyle));
}

int EpsExportTest::AddFont(const char* pszFace)
{
    CFontFace face;
    face.Set(pszFace, 0, 0);
    return m_pDoc->GetDrawing()->AppendFont(face);
}

// Call this after adding shapes and before Export. The bounds are updated last so that they follow
// from the recalculated shapes.
void EpsExportTest::Relayout()
{
    CViewContext* pContext = m_pView->GetViewContext();
    m_pRoot->SetViewContext(pContext);
    m_pRoot->Recalculate(pContext, nullptr);
    m_pRoot->UpdateBounds();
}

BOOL EpsExportTest::Export(const std::string& name, const CEpsExportInfo& options)
{
    // ExportEPS takes a non-const pointer, so it works on a copy and the caller's options stay
    // unchanged for another export.
    CEpsExportInfo copy = options;
    return m_pDoc->ExportEPS(CString(PathOf(name).c_str()), CString(name.c_str()), &copy);
}

CEpsExportInfo EpsExportTest::Options(int nObjects) const
{
    CEpsExportInfo options;
    options.objects = nObjects;
    options.eps = 1;
    // The list and pageCount describe the same pages and must agree; index 0 is the page SetUp
    // made sure the view shows.
    options.pages = {0};
    options.pageCount = 1;
    return options;
}

// True for folders as well as files; any failure of stat counts as not existing.
bool EpsExportTest::Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, just like an
// empty file, so use Exists to tell them apart.
std::string EpsExportTest::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace doctest
