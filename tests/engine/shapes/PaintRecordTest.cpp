// The shape base's record on both archives: every field round trips, each
// file version reads the fields it has and gives the others their defaults,
// page references travel as page indexes, and damaged records (cut short,
// counts patched huge or negative) are refused without a leak.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/shapes/Shape.h"
#include "platform/base/Exceptions.h"
#include "tests/engine/shapes/RecordBytes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using recordtest::Byte;
using recordtest::Form;
using recordtest::FormName;
using recordtest::Int32;
using recordtest::Load;
using recordtest::OffsetOf;
using recordtest::PatchInt;
using recordtest::Store;
using recordtest::Str;

// The newest format the tables below reach. Tests that are not about an older version store and
// load with it.
constexpr int kVersion = 37;
// Four equal bytes read the same in either byte order and stand out among small field values,
// which makes the layer easy to find in the stored bytes.
constexpr int32_t kLayerMarker = 0x5A5A5A5A;

// A path shape whose members the tests set directly.
class CRecordShape : public CShape {
public:
    // Writes the flag directly. Zero makes the shape one-dimensional, and the record then carries
    // its end points and glue types.
    void SetRaw2D(int n) { m_2D = n; }
    void SetGlueTypes(int nBegin, int nEnd)
    {
        m_ConnectTypeBegin = nBegin;
        m_ConnectTypeEnd = nEnd;
    }
    void SetReserved(int32_t n1, int32_t n2)
    {
        m_Reserved1 = n1;
        m_Reserved2 = n2;
    }
    void SetRawLayer(int n) { m_LayerInd = n; }
    void SetRawResize(int n) { m_ResizeBehaviour = n; }
};

// The page is a plain number here; whether it is turned into a page index is decided when the
// owning shape is stored.
std::unique_ptr<CHyperlink> Link(int32_t nType, const char* pszAddress, int32_t nPage, int32_t bOwnFlag)
{
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = nType;
    pLink->m_strAddress = pszAddress;
    pLink->m_nPage = nPage;
    pLink->m_bUrlAutoParse = bOwnFlag;
    return pLink;
}

// A shape with every field of the base record away from its default.
std::unique_ptr<CRecordShape> FullShape()
{
    auto pShape = std::make_unique<CRecordShape>();
    CTransformCells& x = *pShape->GetTransformCells();
    x.Width.SetValue(120.0);
    x.Height.SetValue(80.0);
    x.PinX.SetValue(300.0);
    x.PinY.SetValue(200.0);
    x.Angle.SetValue(0.5);
    x.FlipX.SetValue(1);
    // Half of 120 and half of 80. The expected pin cache (-60, -40) in the load tests comes from
    // these two values.
    x.LocPinX.SetValue(60.0);
    x.LocPinY.SetValue(40.0);
    // The stored value 40 agrees with the formula, 80 * 0.5, so value and text can be checked side
    // by side.
    x.LocPinY.SetFormulaText("Height*0.5");
    pShape->SetID(7);
    pShape->SetBounds(CDPoint(-1.0, -2.0), CDPoint(130.0, 90.0));
    pShape->SetRawLayer(3);
    // Gives the points (10, 11) and (20, 21); no two coordinates are equal, so a swapped or
    // repeated read shows.
    for (double d : {10.0, 20.0}) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(d);
        pPoint->Y.SetValue(d + 1);
        pShape->GetConnections().push_back(std::move(pPoint));
    }
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetValue(1.0);
    pControl->Y.SetValue(2.0);
    pControl->XDyn.SetValue(3.0);
    pControl->YDyn.SetValue(4.0);
    pControl->XBehaviour.SetValue(2);
    pControl->YBehaviour.SetValue(5);
    pControl->m_nFlag = 6;
    pControl->m_strComment = "tip";
    pShape->GetControls().push_back(std::move(pControl));
    // One cell with a plain value and one with a seven-character formula. The byte count for
    // version 2 further down depends on both, so changing the text changes that sum.
    auto pVariable = std::make_unique<CShapeVariable>();
    pVariable->X.SetValue(7.0);
    pVariable->Y.SetFormulaText("Width*2");
    pShape->GetVariables().push_back(std::move(pVariable));
    pShape->SetProtection(0x55);
    // Fills both halves of the word: the role code 2 in the high half and three bits in the low
    // one.
    pShape->SetMisc(0x20007);
    pShape->SetRawResize(1);
    CFillRecord& fill = *pShape->GetFillRecord();
    fill.FillPatColor = 3;
    fill.FillColor.SetValue(9);
    // Chosen because version 3 reads it as a different number, 54, while version 4 reads it
    // unchanged.
    fill.FillPattern = 40;
    fill.ShadowPatColor = 4;
    fill.ShadowColor = 5;
    fill.ShadowPattern = 2;
    *pShape->GetLineFormat() = CLineFormat{2, 3, 6, 1, 2, 3};
    pShape->SetDblClickAction(4);
    pShape->SetDblClickTarget(2);
    pShape->SetName("Node");
    // The text also serves as a search mark in the stored bytes.
    pShape->SetDesc("DESCMARK");
    // Page 1 and flag 0 both differ from what a version without these fields reads, which is page
    // 0 and flag 1.
    pShape->ReplaceHyperlink(Link(LINK_FILE, "C:\\a.txt", 1, 0));
    auto pAction = std::make_unique<CShapeAction>();
    pAction->Action.SetFormulaText("SETF(\"Width\";10)");
    pAction->Menu.SetText("Go");
    pAction->Prompt.SetText("Goes");
    pAction->Checked.SetValue(1);
    pShape->GetActions().push_back(std::move(pAction));
    // One-dimensional, or the end points and glue types set below would not reach the record.
    pShape->SetRaw2D(0);
    pShape->BeginX.SetValue(1.0);
    pShape->BeginY.SetValue(2.0);
    pShape->EndX.SetValue(3.0);
    pShape->EndY.SetValue(4.0);
    // Unequal types show up a reader that mixes the begin with the end.
    pShape->SetGlueTypes(1, 0);
    // Away from the defaults -1 and 0 that older versions read.
    pShape->SetReserved(11, 12);
    return pShape;
}

// Shows the number and, for a formula cell, the text after an equals sign, so the local pin above
// comes out as 40=Height*0.5. A formula lost in loading is thus visible even when the number is
// right.
std::string Cell(const CCell& cell)
{
    std::ostringstream s;
    s << cell.GetNumber();
    if (cell.IsFormula())
        s << "=" << static_cast<const char*>(cell.GetFormulaText());
    return s.str();
}

// Every field the base record carries, as text.
std::string Describe(CPaint& shape)
{
    // A field added to the base record has to be added here as well, or the round trip compares it
    // in the bytes alone and a failure does not name it.
    std::ostringstream s;
    const CTransformCells& x = *shape.GetTransformCells();
    for (const CCell* pCell : {static_cast<const CCell*>(&x.Width), static_cast<const CCell*>(&x.Height),
                               static_cast<const CCell*>(&x.PinX), static_cast<const CCell*>(&x.PinY),
                               static_cast<const CCell*>(&x.Angle), static_cast<const CCell*>(&x.FlipX),
                               static_cast<const CCell*>(&x.FlipY), static_cast<const CCell*>(&x.LocPinX),
                               static_cast<const CCell*>(&x.LocPinY)})
        s << Cell(*pCell) << " ";
    s << "\nid " << shape.ObjID() << " bounds " << shape.GetStoredBoundsMin().x << ","
      << shape.GetStoredBoundsMin().y << "," << shape.GetStoredBoundsMax().x << ","
      << shape.GetStoredBoundsMax().y << " layer " << shape.GetLayer();
    s << "\nconnections";
    for (const auto& p : shape.GetConnections())
        s << " (" << Cell(p->X) << "," << Cell(p->Y) << ")";
    s << "\ncontrols";
    // The list is written entry by entry, so a lost, extra or reordered control changes the text.
    // The cast to int keeps a char-sized flag from printing as a character.
    for (const auto& p : shape.GetControls())
        s << " (" << Cell(p->X) << "," << Cell(p->Y) << "," << Cell(p->XDyn) << "," << Cell(p->YDyn) << ","
          << Cell(p->XBehaviour) << "," << Cell(p->YBehaviour) << "," << int(p->m_nFlag) << ","
          << static_cast<const char*>(p->m_strComment) << ")";
    s << "\nvariables";
    for (const auto& p : std::as_const(shape).GetVariables())
        s << " (" << Cell(p->X) << "," << Cell(p->Y) << ")";
    const CFillRecord& fill = *shape.GetFillRecord();
    const CLineFormat& line = *shape.GetLineFormat();
    s << "\nprotection " << shape.GetProtection() << " misc " << shape.GetMisc() << " resize "
      << shape.GetResizeBehaviour() << "\nfill " << int(fill.FillPatColor) << " " << Cell(fill.FillColor)
      << " " << fill.FillPattern << " " << int(fill.ShadowPatColor) << " " << int(fill.ShadowColor) << " "
      << fill.ShadowPattern << "\nline " << line.LinePattern << " " << line.LineWeight << " "
      << int(line.LineColor) << " " << line.LineBegin << " " << line.LineEnd << " " << line.LineEndSize
      << "\ndouble-click " << shape.GetDblClickAction() << " " << shape.GetDblClickTarget() << "\nname "
      << static_cast<const char*>(shape.GetName()) << " desc " << static_cast<const char*>(shape.GetDesc());
    // The line is left out when there is no link, so a link lost in loading makes the two texts
    // differ.
    if (const CHyperlink* pLink = shape.GetHyperlink())
        s << "\nlink " << pLink->m_nLinkType << " " << static_cast<const char*>(pLink->m_strAddress) << " "
          << pLink->m_nPage << " " << pLink->m_bUrlAutoParse;
    s << "\nactions";
    for (const auto& p : std::as_const(shape).GetActions())
        s << " (" << Cell(p->Action) << "," << static_cast<const char*>(p->Menu.GetValue()) << ","
          << static_cast<const char*>(p->Prompt.GetValue()) << "," << Cell(p->Checked) << ","
          << Cell(p->Disabled) << ")";
    s << "\n2-D " << shape.Is2D();
    // Ends are described for one-dimensional shapes alone, matching the record, which leaves them
    // out for the others.
    if (!shape.Is2D())
        s << " ends " << Cell(shape.BeginX) << "," << Cell(shape.BeginY) << "," << Cell(shape.EndX) << ","
          << Cell(shape.EndY) << " glue " << shape.GetConnectTypeBegin() << "," << shape.GetConnectTypeEnd();
    s << "\nreserved " << shape.GetReserved1() << "," << shape.GetReserved2();
    return s.str();
}

TEST(PaintRecord, EveryFieldRoundTripsOnBothArchives)
{
    // The two archive forms encode some parts differently, so bytes stored in one form are loaded
    // in the same form.
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        auto pShape = FullShape();
        const std::string bytes = Store(*pShape, kVersion, form);
        CShape loaded;
        ASSERT_EQ(Load(loaded, bytes, kVersion, form), 1);
        // The text comparison points to the field that differs; the byte comparison after it also
        // catches what the text does not show, such as digits lost in printing.
        EXPECT_EQ(Describe(loaded), Describe(*pShape));
        EXPECT_EQ(Store(loaded, kVersion, form), bytes) << "the record stores again as read";

        // The fix-ups after the last field.
        EXPECT_TRUE(loaded.GetActions()[0]->Action.HasNoDependency()) << "the action cell registers nothing";
        // The cache holds the local pin with its sign turned: (60, 40) becomes (-60, -40).
        EXPECT_EQ(loaded.GetLocPinCache(), CDPoint(-60.0, -40.0));
        // Corners and side middles of the 120 by 80 box in turn, starting at the origin and going
        // along the left side x = 0 first. Even indexes are corners. Angle and flip play no part,
        // as these are local positions.
        const CDPoint handles[8] = {{0, 0},    {0, 40},   {0, 80},  {60, 80},
                                    {120, 80}, {120, 40}, {120, 0}, {60, 0}};
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(loaded.GetHandles()[static_cast<size_t>(i)].m_Pos, handles[i]);
        }
    }
}

TEST(PaintRecord, EachVersionReadsItsFieldsAndDefaultsTheOthers)
{
    // prepare changes the full shape before it is stored, and check looks at what was loaded from
    // it.
    struct Case {
        const char* id;
        int nVersion;
        std::function<void(CRecordShape&)> prepare;
        std::function<void(CShape&)> check;
    };
    const auto none = [](CRecordShape&) {};
    // Many rows come in pairs around a version step, the last version without a field and the
    // first with it. In version 3 the patterns 40 and 49 gain 14 and become 54 and 63, while 35
    // and 50 on either side stay as they are.
    const Case cases[] = {
        {"v1-no-variables", 1, none, [](CShape& s) { EXPECT_TRUE(std::as_const(s).GetVariables().empty()); }},
        {"v2-variables", 2, none, [](CShape& s) { EXPECT_EQ(std::as_const(s).GetVariables().size(), 1u); }},
        {"v3-pattern-40-reads-54", 3, none, [](CShape& s) { EXPECT_EQ(s.GetFillRecord()->FillPattern, 54); }},
        {"v3-pattern-35-stays", 3, [](CRecordShape& s) { s.GetFillRecord()->FillPattern = 35; },
         [](CShape& s) { EXPECT_EQ(s.GetFillRecord()->FillPattern, 35); }},
        {"v3-pattern-49-reads-63", 3, [](CRecordShape& s) { s.GetFillRecord()->FillPattern = 49; },
         [](CShape& s) { EXPECT_EQ(s.GetFillRecord()->FillPattern, 63); }},
        {"v3-pattern-50-stays", 3, [](CRecordShape& s) { s.GetFillRecord()->FillPattern = 50; },
         [](CShape& s) { EXPECT_EQ(s.GetFillRecord()->FillPattern, 50); }},
        {"v4-pattern-40", 4, none, [](CShape& s) { EXPECT_EQ(s.GetFillRecord()->FillPattern, 40); }},
        {"v4-local-pins-0", 4, none,
         [](CShape& s) {
             // The stored shape had pins of 60 and 40, so zeros show that version 4 does not carry
             // them. The cache has to follow the defaults too.
             EXPECT_EQ(s.GetTransformCells()->LocPinX.GetValue(), 0.0);
             EXPECT_EQ(s.GetTransformCells()->LocPinY.GetValue(), 0.0);
             EXPECT_EQ(s.GetLocPinCache(), CDPoint(0.0, 0.0));
         }},
        {"v5-local-pins", 5, none,
         [](CShape& s) {
             EXPECT_EQ(s.GetTransformCells()->LocPinX.GetValue(), 60.0);
             EXPECT_EQ(s.GetLocPinCache(), CDPoint(-60.0, -40.0));
         }},
        {"v6-no-names", 6, none,
         [](CShape& s) {
             // The shape had both texts when it was stored, so empty strings here mean the record
             // left them out.
             EXPECT_EQ(s.GetName(), "");
             EXPECT_EQ(s.GetDesc(), "");
         }},
        {"v7-ends-after-desc", 7, none,
         [](CShape& s) {
             // The description is the last field of this version. What would follow must come from
             // defaults: no link, no actions, a two-dimensional shape, and -1 and 0 in the
             // reserved fields.
             EXPECT_EQ(s.GetName(), "Node");
             EXPECT_EQ(s.GetDesc(), "DESCMARK");
             EXPECT_EQ(s.GetHyperlink(), nullptr);
             EXPECT_TRUE(std::as_const(s).GetActions().empty());
             EXPECT_TRUE(s.Is2D());
             EXPECT_EQ(s.GetReserved1(), -1);
             EXPECT_EQ(s.GetReserved2(), 0);
         }},
        {"v8-hyperlink", 8, none,
         [](CShape& s) {
             // The fatal check leaves this function before the null link would be used in the
             // lines below.
             ASSERT_NE(s.GetHyperlink(), nullptr);
             EXPECT_EQ(s.GetHyperlink()->m_nLinkType, LINK_FILE);
             EXPECT_EQ(s.GetHyperlink()->m_strAddress, "C:\\a.txt");
             EXPECT_EQ(s.GetHyperlink()->m_nPage, 0) << "no page before version 25";
             EXPECT_EQ(s.GetHyperlink()->m_bUrlAutoParse, 1) << "no own flag before version 37";
         }},
        {"v17-no-actions", 17, none, [](CShape& s) { EXPECT_TRUE(std::as_const(s).GetActions().empty()); }},
        {"v18-actions", 18, none,
         [](CShape& s) {
             ASSERT_EQ(std::as_const(s).GetActions().size(), 1u);
             EXPECT_EQ(s.GetActions()[0]->Menu.GetValue(), "Go");
             EXPECT_TRUE(s.Is2D()) << "no 2-D flag before version 19";
         }},
        {"v19-end-points", 19, none,
         [](CShape& s) {
             // The first version that carries the flag; from here on the one-dimensional shape
             // comes back as one, with its ends and glue.
             EXPECT_FALSE(s.Is2D());
             EXPECT_EQ(s.EndY.GetValue(), 4.0);
             EXPECT_EQ(s.GetConnectTypeBegin(), 1);
         }},
        {"v19-fill-colour-byte", 19,
         [](CRecordShape& s) { s.GetFillRecord()->FillColor.SetFormulaText("3+6"); },
         [](CShape& s) {
             // The byte keeps the result 9 of 3+6.
             EXPECT_EQ(s.GetFillRecord()->FillColor.GetValue(), 9);
             EXPECT_FALSE(s.GetFillRecord()->FillColor.IsFormula()) << "a byte keeps no formula";
             EXPECT_EQ(s.GetControls()[0]->YBehaviour.GetValue(), 5);
         }},
        {"v20-fill-colour-cell", 20,
         [](CRecordShape& s) { s.GetFillRecord()->FillColor.SetFormulaText("3+6"); },
         [](CShape& s) {
             // From this version the colour is stored as a cell, so the number and the formula
             // text both survive.
             EXPECT_EQ(s.GetFillRecord()->FillColor.GetValue(), 9);
             EXPECT_EQ(s.GetFillRecord()->FillColor.GetFormulaText(), "3+6");
         }},
        {"v24-no-page", 24, none, [](CShape& s) { EXPECT_EQ(s.GetHyperlink()->m_nPage, 0); }},
        {"v25-page", 25, none, [](CShape& s) { EXPECT_EQ(s.GetHyperlink()->m_nPage, 1); }},
        {"v31-extra-cell-consumed", 31, none,
         [](CShape& s) {
             // Version 31 holds an integer cell of five bytes that version 32 no longer has. A
             // reader that left it unread would take whatever follows from the wrong place.
             EXPECT_EQ(s.ObjID(), 7);
             EXPECT_EQ(s.GetLayer(), 3);
         }},
        {"v35-reserved-defaults", 35, none,
         [](CShape& s) {
             EXPECT_EQ(s.GetReserved1(), -1);
             EXPECT_EQ(s.GetReserved2(), 0);
         }},
        {"v36-reserved", 36, none,
         [](CShape& s) {
             // The values 11 and 12 now arrive, while the link's own flag, 0 in the stored shape,
             // still reads as its default 1.
             EXPECT_EQ(s.GetReserved1(), 11);
             EXPECT_EQ(s.GetReserved2(), 12);
             EXPECT_EQ(s.GetHyperlink()->m_bUrlAutoParse, 1);
         }},
        {"v37-own-flag", 37, none, [](CShape& s) { EXPECT_EQ(s.GetHyperlink()->m_bUrlAutoParse, 0); }},
    };
    // A new shape for each row keeps one row's preparation out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pShape = FullShape();
        c.prepare(*pShape);
        CShape loaded;
        // The loader is told the version, so storing and loading must be given the same number or
        // the fields no longer line up.
        Load(loaded, Store(*pShape, c.nVersion, Form::Engine), c.nVersion, Form::Engine);
        c.check(loaded);
    }
}

TEST(PaintRecord, VersionsThatAddBytes)
{
    // Each version row that adds a field makes the record longer by it.
    struct Case {
        const char* id;
        int nOld;
        int nNew;
        int nAdded;  // bytes, negative for a field that went away
    };
    // A number cell takes 9 bytes and a text a 4-byte length plus its characters. One variable
    // thus adds 4 for the count, 9 for X and 9 + 4 + 7 for Y, 33 in all; Node and DESCMARK add 8 +
    // 12. Version 37 adds nothing, since its link flags are bits in an integer that was already
    // there.
    const Case cases[] = {
        {"v2-one-variable", 1, 2, 4 + 9 + (9 + 4 + 7)},  // X a value, Y "Width*2"
        {"v7-name-and-desc", 6, 7, 4 + 4 + 4 + 8},
        {"v16-two-empty-aliases", 15, 16, 4 + 4},
        {"v25-page", 24, 25, 4},
        {"v32-no-extra-int-cell", 31, 32, -(4 + 1)},
        {"v36-two-ints", 35, 36, 8},
        {"v37-nothing", 36, 37, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pShape = FullShape();
        const std::string oldBytes = Store(*pShape, c.nOld, Form::Engine);
        const std::string newBytes = Store(*pShape, c.nNew, Form::Engine);
        // The sizes are unsigned, and without the casts the row where a field goes away would wrap
        // round instead of giving -5.
        EXPECT_EQ(static_cast<int>(newBytes.size()) - static_cast<int>(oldBytes.size()), c.nAdded);
    }
}

TEST(PaintRecord, HyperlinkAddressTravelsInTheSlotOfItsType)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        CRecordShape shape;
        // A file link uses the second of three text slots; the other two are written as empty
        // texts, so the slots keep their order whatever the type.
        shape.ReplaceHyperlink(Link(LINK_FILE, "A", 3, 1));
        const std::string bytes = Store(shape, kVersion, form);
        // Flags: has a link, own flag; type 2; empty, "A", empty; the page.
        const std::string part =
            Int32(0x1 | 0x4) + Int32(LINK_FILE) + Str("", form) + Str("A", form) + Str("", form) + Int32(3);
        // The position is not used; the call looks for the expected run of bytes in the record.
        OffsetOf(bytes, part);
        CShape loaded;
        Load(loaded, bytes, kVersion, form);
        EXPECT_EQ(loaded.GetHyperlink()->m_nLinkType, LINK_FILE);
        EXPECT_EQ(loaded.GetHyperlink()->m_strAddress, "A");
    }
}

TEST(PaintRecord, LinkOfTypeNoneReadsSoFromVersion37)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        CRecordShape shape;
        // With no type to choose another slot, the address goes into the first one.
        shape.ReplaceHyperlink(Link(LINK_NONE, "A", 3, 1));
        std::string bytes = Store(shape, kVersion, form);
        // Bit 1 set; the type int patched to a page link.
        const size_t nFlags = OffsetOf(bytes, Int32(0x1 | 0x2 | 0x4) + Int32(LINK_NONE) + Str("A", form));
        // Four bytes on from the flags lies the type. Now the type says page link while bit 1
        // still says none, so a result of none can come from the bit alone.
        PatchInt(bytes, nFlags + 4, LINK_PAGE);
        for (int nVersion : {36, 37}) {
            SCOPED_TRACE(nVersion);
            CShape loaded;
            // Version 36 loads a record stored in its own format, without the patch.
            Load(loaded, nVersion == 36 ? Store(shape, 36, form) : bytes, nVersion, form);
            if (nVersion == 37)
                EXPECT_EQ(loaded.GetHyperlink()->m_nLinkType, LINK_NONE);
            else
                EXPECT_EQ(loaded.GetHyperlink()->m_bUrlAutoParse, 1);
        }
    }
}

TEST(PaintRecord, OneDimensionalShapeWritesItsEnds)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        // Two equal shapes that differ in the 2-D flag alone, so the difference in size is exactly
        // what the ends take: 36 + 8 = 44 bytes.
        auto pLine = FullShape();
        auto pBox = FullShape();
        pBox->SetRaw2D(1);
        const size_t nLine = Store(*pLine, kVersion, form).size();
        const size_t nBox = Store(*pBox, kVersion, form).size();
        EXPECT_EQ(nLine - nBox, 4u * 9u + 8u) << "four cells and two glue types";
        CShape loaded;
        Load(loaded, Store(*pBox, kVersion, form), kVersion, form);
        EXPECT_TRUE(loaded.Is2D());
    }
}

TEST(PaintRecord, PageReferencesTravelAsPageIndexes)
{
    // nTarget and nLinkPage are page ids set on the shape; the two Stored fields are the numbers
    // expected in the record.
    struct Case {
        const char* id;
        bool bContext;
        int nTarget;
        int nLinkPage;
        int nTargetStored;
        int nLinkPageStored;
    };
    // The pages in order have ids 5, 2 and 9 (pages deleted and moved).
    const Case cases[] = {
        {"target-third-page", true, 9, 2, 2, 1},      {"first-page", true, 5, 5, 0, 0},
        {"no-page-with-that-id", true, 4, 7, -1, -1}, {"none", true, -1, -1, -1, -1},
        {"no-context-unchanged", false, 9, 2, 9, 2},
    };
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + c.id);
            CShapePage page;
            // Positions in this list are what gets stored: id 9 becomes 2, id 2 becomes 1 and id 5
            // becomes 0. An id that is not in the list, such as 4 or 7, becomes -1. Without a view
            // context there is no list to look in and the id is written as it stands.
            page.m_Drawing.m_PageIDs = {5, 2, 9};
            CRecordShape shape;
            if (c.bContext)
                shape.SetViewContext(&page.m_Context);
            shape.SetDblClickTarget(c.nTarget);
            shape.ReplaceHyperlink(Link(LINK_PAGE, "", c.nLinkPage, 1));
            // The loading shape has no view context, so it shows the stored numbers themselves.
            CShape loaded;
            Load(loaded, Store(shape, kVersion, form), kVersion, form);
            EXPECT_EQ(loaded.GetDblClickTarget(), c.nTargetStored);
            EXPECT_EQ(loaded.GetHyperlink()->m_nPage, c.nLinkPageStored);
            // The translation must touch the written number alone. Writing the index back would
            // make a second store translate it again.
            EXPECT_EQ(shape.GetDblClickTarget(), c.nTarget) << "the shape keeps its page id";
        }
    }
}

TEST(PaintRecord, EveryCutOfTheRecordThrowsEndOfFile)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        auto pShape = FullShape();
        const std::string bytes = Store(*pShape, kVersion, form);
        // Covers every length from the empty record to one byte short; the full length is left out
        // because it loads.
        for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
            // Made outside the try block, so after a throw it is still destroyed normally, along
            // with the entries it had read up to the cut.
            CShape loaded;
            try {
                Load(loaded, bytes.substr(0, nCut), kVersion, form);
                // Reached when the load returns, which for a shortened record means that some
                // field was made up.
                ADD_FAILURE() << "a record cut at " << nCut << " was read";
            } catch (CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "cut at " << nCut;
            }
        }
    }
}

TEST(PaintRecord, StoredCountsAreChecked)
{
    // nCount replaces the stored count, and the two causes are what each archive form reports for
    // it.
    struct Case {
        const char* id;
        int nField;  // 0 connection points, 1 controls, 2 variables, 3 actions
        int32_t nCount;
        int nCauseEngine;  // 0: read as no entries
        int nCauseClassLibrary;
    };
    // The forms differ on the huge counts: one runs out of data, the other rejects the number
    // itself as a bad index. A count of 100000 is accepted as a number by both and fails when the
    // entries are not there. Negative counts raise nothing and read as an empty list.
    const Case cases[] = {
        {"connections-huge", 0, 0x7FFFFFFF, CArchiveException::endOfFile, CArchiveException::badIndex},
        {"controls-huge", 1, 0x7FFFFFFF, CArchiveException::endOfFile, CArchiveException::badIndex},
        {"variables-huge", 2, 0x40000000, CArchiveException::endOfFile, CArchiveException::badIndex},
        {"actions-huge", 3, 0x7FFFFFFF, CArchiveException::endOfFile, CArchiveException::badIndex},
        {"connections-beyond-the-data", 0, 100000, CArchiveException::endOfFile,
         CArchiveException::endOfFile},
        {"actions-beyond-the-data", 3, 100000, CArchiveException::endOfFile, CArchiveException::endOfFile},
        {"connections-negative", 0, -5, 0, 0},
        {"controls-min", 1, INT32_MIN, 0, 0},
        {"variables-negative", 2, -1, 0, 0},
        {"actions-negative", 3, -7, 0, 0},
    };
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        // A shape with empty lists, so each of the four counts is 0 and takes just its own four
        // bytes.
        CRecordShape shape;
        shape.SetRawLayer(kLayerMarker);
        shape.SetDesc("DESCMARK");
        const std::string bytes = Store(shape, kVersion, form);
        // The counts of connection points, controls and variables follow the layer directly, so
        // one search finds all three.
        const size_t nLayer = OffsetOf(bytes, Int32(kLayerMarker));
        // The count of actions lies four bytes after the end of the description. The length of the
        // stored text is measured for the form in use rather than assumed.
        const size_t nActions = OffsetOf(bytes, Str("DESCMARK", form)) + Str("DESCMARK", form).size() + 4;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + c.id);
            std::string patched = bytes;
            // Past the layer's four bytes, each empty list takes four more: the controls, field 1,
            // are at nLayer + 8 and the variables, field 2, at nLayer + 12. An entry in an earlier
            // list would move the later counts.
            PatchInt(patched, c.nField == 3 ? nActions : nLayer + 4 + 4 * static_cast<size_t>(c.nField),
                     c.nCount);
            const int nCause = form == Form::Engine ? c.nCauseEngine : c.nCauseClassLibrary;
            CShape loaded;
            if (nCause == 0) {
                Load(loaded, patched, kVersion, form);
                // Storing again gives the bytes from before the patch, with the count back at 0.
                // That also shows that the fields after the count were read from their right
                // places.
                EXPECT_EQ(Store(loaded, kVersion, form), bytes) << "a negative count reads as no entries";
                continue;
            }
            try {
                Load(loaded, patched, kVersion, form);
                ADD_FAILURE() << "the count was taken";
            } catch (CArchiveException& e) {
                // The cause is compared as well as the type, since both kinds of refusal arrive as
                // the same exception class.
                EXPECT_EQ(e.m_cause, nCause);
            }
        }
    }
}

}  // namespace
