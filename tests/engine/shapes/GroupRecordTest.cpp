// The records of groups, guides and connectors on both archives: members
// after their type codes, the members the engine's reader leaves out,
// unknown type codes, nesting beyond the bound, cut records, and the old
// connector layout; then the hyperlink description records and the block a
// copied group carries them in.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/HyperlinkRecords.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeFactory.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/Document.h"
#include "tests/engine/shapes/RecordBytes.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using recordtest::Byte;
using recordtest::FileBytes;
using recordtest::Form;
using recordtest::FormName;
using recordtest::Int32;
using recordtest::Load;
using recordtest::PatchInt;
using recordtest::Store;
using recordtest::Str;

constexpr int kVersion = 37;

std::unique_ptr<CShape> PathShape(int nRows)
{
    auto pShape = std::make_unique<CShape>();
    if (nRows > 0) {
        std::vector<CDPoint> points;
        for (int i = 0; i < nRows; ++i)
            points.push_back(CDPoint(10.0 * i, 5.0 * i));
        if (nRows == 1)
            AddPolyline(*pShape, {points[0]});
        else
            AddPolyline(*pShape, {points[0], points[1]});
    }
    return pShape;
}

std::unique_ptr<CGuide> Guide(int nHorizontal)
{
    auto pGuide = std::make_unique<CGuide>();
    pGuide->SetHorizontal(nHorizontal);
    return pGuide;
}

void Append(CGroup& group, std::unique_ptr<CPaint> pMember)
{
    pMember->SetParent(&group);
    group.InsertMember(group.GetMemberCount(), std::move(pMember));
}

// A group of a guide, a path shape and a group holding a path shape, in
// that order.
std::unique_ptr<CGroup> SmallGroup()
{
    auto pGroup = std::make_unique<CGroup>();
    Append(*pGroup, Guide(1));
    Append(*pGroup, PathShape(2));
    auto pInner = std::make_unique<CGroup>();
    Append(*pInner, PathShape(2));
    Append(*pGroup, std::move(pInner));
    return pGroup;
}

std::vector<int> MemberTypes(const CGroup& group)
{
    std::vector<int> types;
    for (int i = 0; i < group.GetMemberCount(); ++i)
        types.push_back(group.GetMember(i)->GetType());
    return types;
}

void ExpectCause(const std::function<void()>& read, int nCause)
{
    try {
        read();
        ADD_FAILURE() << "the record was read";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, nCause);
    }
}

TEST(ShapeFactory, MakesTheClassOfEachTypeCode)
{
    for (int nType = SHAPE_GROUP; nType <= SHAPE_METAFILE; ++nType) {
        SCOPED_TRACE(nType);
        std::unique_ptr<CPaint> pShape = NewShapeOfType(nType);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetType(), nType);
    }
    for (int nType : {static_cast<int>(SHAPE_PAINT), 8, -1, 0x7FFFFFFF}) {
        SCOPED_TRACE(nType);
        EXPECT_EQ(NewShapeOfType(nType), nullptr);
    }
}

TEST(GroupRecord, MembersRoundTripInOrderOnBothArchives)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        auto pGroup = SmallGroup();
        const std::string bytes = Store(*pGroup, kVersion, form);
        CGroup loaded;
        ASSERT_EQ(Load(loaded, bytes, kVersion, form), 1);
        EXPECT_EQ(MemberTypes(loaded), (std::vector<int>{SHAPE_GUIDE, SHAPE_PATH, SHAPE_GROUP}));
        EXPECT_EQ(static_cast<CGuide*>(loaded.GetMember(0))->GetHorizontal(), 1);
        EXPECT_EQ(loaded.GetMember(1)->GetSectionCount(), 1);
        EXPECT_EQ(loaded.GetMember(2)->GetMemberCount(), 1);
        for (int i = 0; i < loaded.GetMemberCount(); ++i)
            EXPECT_EQ(loaded.GetMember(i)->GetParent(), &loaded);
        EXPECT_EQ(Store(loaded, kVersion, form), bytes);
    }
}

TEST(GroupRecord, EngineReaderLeavesOutPathsWithoutSections)
{
    // The class library's reader keeps every member; the engine's drops a
    // path shape or connector that has no section after reading (a section
    // of fewer than two rows is dropped first).
    auto pGroup = std::make_unique<CGroup>();
    Append(*pGroup, PathShape(1));
    Append(*pGroup, PathShape(0));
    Append(*pGroup, Guide(0));
    Append(*pGroup, std::make_unique<CSmartConnector>());
    Append(*pGroup, std::make_unique<CGroup>());
    struct Case {
        Form form;
        std::vector<int> types;
    };
    const Case cases[] = {
        {Form::Engine, {SHAPE_GUIDE, SHAPE_GROUP}},
        {Form::ClassLibrary, {SHAPE_PATH, SHAPE_PATH, SHAPE_GUIDE, SHAPE_CONNECTOR, SHAPE_GROUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormName(c.form));
        CGroup loaded;
        Load(loaded, Store(*pGroup, kVersion, c.form), kVersion, c.form);
        EXPECT_EQ(MemberTypes(loaded), c.types);
    }
}

TEST(GroupRecord, ShapesWithTextButNoSectionsAreKept)
{
    // A path shape with text and no section is a text box: both readers
    // keep it with its text, whether it never had a section or its only
    // section was too short to keep. A connector with text whose route is
    // not laid out yet keeps its label the same way.
    struct Case {
        const char* pszName;
        std::function<std::unique_ptr<CPaint>()> make;
    };
    const auto withText = [](std::unique_ptr<CShape> pShape) {
        pShape->GetTextBlock(0)->SetText("Note", nullptr);
        return pShape;
    };
    const Case cases[] = {
        {"text, no section", [&] { return withText(PathShape(0)); }},
        {"text, one-row section", [&] { return withText(PathShape(1)); }},
        {"connector with text", [&] { return withText(std::make_unique<CSmartConnector>()); }},
    };
    for (const Case& c : cases) {
        for (Form form : {Form::Engine, Form::ClassLibrary}) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + c.pszName);
            CGroup group;
            Append(group, Guide(1));
            Append(group, c.make());
            CGroup loaded;
            ASSERT_EQ(Load(loaded, Store(group, kVersion, form), kVersion, form), 1);
            ASSERT_EQ(loaded.GetMemberCount(), 2);
            CPaint* pBack = loaded.GetMember(1);
            EXPECT_EQ(pBack->GetText(), "Note");
            EXPECT_EQ(pBack->GetParent(), &loaded);
        }
    }
}

TEST(GroupRecord, UnknownTypeCodeFailsTheRead)
{
    for (int32_t nCode : {0, 8, 9, -1, 0x7FFFFFFF}) {
        for (Form form : {Form::Engine, Form::ClassLibrary}) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + std::to_string(nCode));
            auto pGroup = SmallGroup();
            std::string bytes = Store(*pGroup, kVersion, form);
            // The second member's code follows the count, the first code
            // and the first member's record.
            const size_t nFirst = Store(*pGroup->GetMember(0), kVersion, form).size();
            PatchInt(bytes, 4 + 4 + nFirst, nCode);
            CGroup loaded;
            if (form == Form::Engine)
                ExpectCause([&] { Load(loaded, bytes, kVersion, form); }, CArchiveException::badClass);
            else
                EXPECT_EQ(Load(loaded, bytes, kVersion, form), 0);
            EXPECT_EQ(loaded.GetMemberCount(), 0) << "nothing of a failed read joins the group";
        }
    }
}

TEST(GroupRecord, NestingIsBounded)
{
    struct Case {
        int nDepth;  // groups, the outermost included
        bool bRead;
    };
    const Case cases[] = {{2, true}, {256, true}, {257, false}, {400, false}};
    for (const Case& c : cases) {
        for (Form form : {Form::Engine, Form::ClassLibrary}) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + std::to_string(c.nDepth));
            auto pOuter = std::make_unique<CGroup>();
            CGroup* pInner = pOuter.get();
            for (int i = 1; i < c.nDepth; ++i) {
                auto pNext = std::make_unique<CGroup>();
                CGroup* pNextRaw = pNext.get();
                Append(*pInner, std::move(pNext));
                pInner = pNextRaw;
            }
            const std::string bytes = Store(*pOuter, kVersion, form);
            CGroup loaded;
            if (c.bRead)
                EXPECT_EQ(Load(loaded, bytes, kVersion, form), 1);
            else if (form == Form::Engine)
                ExpectCause([&] { Load(loaded, bytes, kVersion, form); }, CArchiveException::badSchema);
            else
                EXPECT_EQ(Load(loaded, bytes, kVersion, form), 0);
        }
    }
}

TEST(GroupRecord, StoredMemberCountIsChecked)
{
    // Either 0 from the class library's reader or the end of the data.
    constexpr int kRefused = -1;
    struct Case {
        const char* id;
        int32_t nCount;
        int nCauseEngine;  // 0: read as no members
        int nCauseClassLibrary;
    };
    const Case cases[] = {
        {"huge", 0x7FFFFFFF, CArchiveException::endOfFile, CArchiveException::badIndex},
        // The class library's reader takes the bytes after the count as
        // members until a code is unknown or the data ends.
        {"beyond-the-data", 1000, CArchiveException::endOfFile, kRefused},
        {"negative", -3, 0, 0},
        {"min", INT32_MIN, 0, 0},
    };
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        CGroup empty;
        const std::string bytes = Store(empty, kVersion, form);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + c.id);
            std::string patched = bytes;
            PatchInt(patched, 0, c.nCount);
            const int nCause = form == Form::Engine ? c.nCauseEngine : c.nCauseClassLibrary;
            CGroup loaded;
            if (nCause == 0) {
                Load(loaded, patched, kVersion, form);
                EXPECT_EQ(loaded.GetMemberCount(), 0);
            } else if (nCause == kRefused) {
                try {
                    EXPECT_EQ(Load(loaded, patched, kVersion, form), 0);
                } catch (CArchiveException& e) {
                    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
                }
                EXPECT_EQ(loaded.GetMemberCount(), 0);
            } else {
                ExpectCause([&] { Load(loaded, patched, kVersion, form); }, nCause);
            }
        }
    }
}

TEST(GroupRecord, EveryCutOfTheRecordThrowsEndOfFile)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        auto pGroup = SmallGroup();
        const std::string bytes = Store(*pGroup, kVersion, form);
        for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
            SCOPED_TRACE(nCut);
            CGroup loaded;
            ExpectCause([&] { Load(loaded, bytes.substr(0, nCut), kVersion, form); },
                        CArchiveException::endOfFile);
        }
    }
}

TEST(PathShapeRecord, ClassLibraryRefusesAnUnknownRowClass)
{
    auto pShape = PathShape(2);
    std::string bytes = Store(*pShape, kVersion, Form::ClassLibrary);
    // The first row's class code: after the base record, the section count,
    // the two section cells, the row count and the row kind.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    pShape->CPaint::SerializeCells(ar, kVersion);
    pShape->GetSection(0)->Visible.Serialize(ar);
    pShape->GetSection(0)->Filled.Serialize(ar);
    ar.Close();
    const size_t nClass = FileBytes(file).size() + 4 + 4 + 4;
    ASSERT_EQ(bytes.substr(nClass, 4), Int32(ROW_CLASS_START));
    for (int32_t nCode : {0, 3, 6, -1}) {
        SCOPED_TRACE(nCode);
        PatchInt(bytes, nClass, nCode);
        CShape loaded;
        EXPECT_EQ(Load(loaded, bytes, kVersion, Form::ClassLibrary), 0);
    }
}

TEST(GuideRecord, OrientationFollowsTheBaseRecord)
{
    for (Form form : {Form::Engine, Form::ClassLibrary}) {
        for (int nHorizontal : {0, 1, 7}) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + std::to_string(nHorizontal));
            auto pGuide = Guide(nHorizontal);
            const std::string bytes = Store(*pGuide, kVersion, form);
            EXPECT_EQ(bytes.substr(bytes.size() - 4), Int32(nHorizontal));
            CGuide loaded;
            Load(loaded, bytes, kVersion, form);
            EXPECT_EQ(loaded.GetHorizontal(), nHorizontal);
            EXPECT_EQ(Store(loaded, kVersion, form), bytes);
        }
    }
}

// A connector whose glue types the test sets.
class CRecordConnector : public CSmartConnector {
public:
    void SetGlueTypes(int nBegin, int nEnd)
    {
        m_ConnectTypeBegin = nBegin;
        m_ConnectTypeEnd = nEnd;
    }
};

// A connector with its ends, glue types 1 and route states 1, 0, 2.
std::unique_ptr<CRecordConnector> OldConnector()
{
    auto pConnector = std::make_unique<CRecordConnector>();
    pConnector->BeginX.SetValue(1.0);
    pConnector->BeginY.SetValue(2.0);
    pConnector->EndX.SetValue(3.0);
    pConnector->EndY.SetValue(4.0);
    pConnector->SetGlueTypes(1, 1);
    pConnector->SetAutoRoute(1);
    pConnector->SetRouteHandleStates(102);
    return pConnector;
}

std::string Dbl(double d)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
}

std::string DoubleCell(double d)
{
    return Dbl(d) + Byte(4);
}

// A path shape's part of a record of nVersion, by hand (the path shape's
// writer writes the present layout only): no sections, the show-text cell
// from version 23, an empty text block.
std::string OldPathPart(int nVersion)
{
    std::string s = Int32(0);
    if (nVersion >= 23)
        s += Byte(1) + Byte(4);
    for (int i = 0; i < 7; ++i)
        s += DoubleCell(0);
    s += Byte(0) + Byte(4);
    for (int i = 0; i < 4; ++i)
        s += DoubleCell(0);
    s += Byte(0) + Byte(4) + Dbl(0) + Dbl(0) + Dbl(0);
    s += nVersion >= 24 ? Str("", Form::Engine) + Byte(4) : Str("", Form::Engine);
    s += Int32(0) + Int32(0);
    if (nVersion >= 33)
        s += Dbl(0) + Dbl(0) + Dbl(0) + Dbl(0);
    return s;
}

TEST(ConnectorRecord, OldLayoutsKeepTheEndsInTheConnectorPart)
{
    struct Case {
        int nVersion;
        std::string part;  // the connector's own part
        int nGlueType;
        int nRouteStates;
    };
    const std::string ends = DoubleCell(1) + DoubleCell(2) + DoubleCell(3) + DoubleCell(4);
    const std::string states = std::string("\x01\x00\x02", 3);
    const Case cases[] = {
        {5, ends + Byte(1), 0, 0},                         // no glue types yet
        {6, ends + Byte(1) + Int32(1) + Int32(1), 1, 0},   // the glue types
        {18, ends + Byte(1) + Int32(1) + Int32(1), 1, 0},  // the last layout with the ends here
        {19, Byte(1), 1, 0},                               // the ends in the base record
        {26, Byte(1), 1, 0},                               // no route bytes
        {27, Byte(1) + states, 1, 102},                    // the three route bytes
        {kVersion, Byte(1) + states, 1, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVersion);
        auto pConnector = OldConnector();
        // The writer follows the version: what it adds after the path part.
        CMemFile file;
        CArchiveEx ar(&file, CArchiveEx::store);
        pConnector->CShape::Serialize(ar, c.nVersion);
        ar.Close();
        const std::string bytes = Store(*pConnector, c.nVersion, Form::Engine);
        EXPECT_EQ(bytes.substr(file.GetLength()), c.part);

        // The reader, on a record whose path part is of that version.
        CMemFile base;
        CArchiveEx baseAr(&base, CArchiveEx::store);
        pConnector->CPaint::Serialize(baseAr, c.nVersion);
        baseAr.Close();
        CSmartConnector loaded;
        Load(loaded, FileBytes(base) + OldPathPart(c.nVersion) + c.part, c.nVersion, Form::Engine);
        EXPECT_FALSE(loaded.Is2D());
        EXPECT_EQ(loaded.BeginY.GetValue(), 2.0);
        EXPECT_EQ(loaded.EndY.GetValue(), 4.0);
        EXPECT_EQ(loaded.GetConnectTypeBegin(), c.nGlueType);
        EXPECT_EQ(loaded.GetConnectTypeEnd(), c.nGlueType);
        EXPECT_EQ(loaded.GetAutoRoute(), 1);
        EXPECT_EQ(loaded.GetRouteHandleStates(), c.nRouteStates);
    }
}

// --- Hyperlink descriptions ------------------------------------------------

class HyperlinkRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The group (id 1) and member A (id 2) have links; member B (id 3)
        // has none.
        for (CPaint* pShape :
             {static_cast<CPaint*>(m_Page.m_pGroup), static_cast<CPaint*>(m_Page.m_pMemberA)}) {
            auto pLink = std::make_unique<CHyperlink>();
            pLink->m_bHasTargetPage = 1;
            pLink->m_strTargetPage = "old";
            pShape->ReplaceHyperlink(std::move(pLink));
        }
    }

    // Reads the bytes as records under pScope: the marker answered, or 0
    // when the read threw the end of the data.
    static int Read(const std::string& bytes, CPaint* pScope)
    {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CArchiveEx ar(&file, CArchiveEx::load);
        try {
            return ReadHyperlinkRecords(ar, pScope);
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            return 0;
        }
    }

    static std::string Record(int32_t nID, const char* pszDescription)
    {
        if (pszDescription == nullptr)
            return Int32(nID) + Byte(0);
        return Int32(nID) + Byte(1) + Str(pszDescription, Form::Engine);
    }

    CHyperlink& LinkOf(CPaint* pShape) { return *pShape->GetHyperlink(); }

    CShapePage m_Page;
};

TEST_F(HyperlinkRecords, DescriptionsReachTheShapesFoundById)
{
    struct Case {
        const char* id;
        std::string bytes;
        bool bScope;
        int nMarker;
        int bHasA;
        const char* pszA;
        const char* pszGroup;
    };
    const Case cases[] = {
        {"member", Record(2, "a") + Int32(-1), true, -1, 1, "a", "old"},
        {"switch-0-keeps-the-text", Record(2, nullptr) + Int32(-666), true, -666, 0, "old", "old"},
        {"group-then-member", Record(1, "g") + Record(2, "a") + Int32(-1), true, -1, 1, "a", "g"},
        {"missing-id-skipped", Record(99, "x") + Record(2, "a") + Int32(-1), true, -1, 1, "a", "old"},
        {"shape-without-link-skipped", Record(3, "x") + Record(2, "a") + Int32(-1), true, -1, 1, "a", "old"},
        {"ends-at-the-first-marker", Record(2, "a") + Int32(-1) + Record(1, "g"), true, -1, 1, "a", "old"},
        {"no-scope-drops-all", Record(2, "a") + Record(1, nullptr) + Int32(-1), false, -1, 1, "old", "old"},
        {"cut-in-a-string", Record(1, "g") + Int32(2) + Byte(1) + Int32(5) + "ab", true, 0, 1, "old", "g"},
        {"cut-before-the-marker", Record(2, "a"), true, 0, 1, "a", "old"},
        {"huge-string", Int32(2) + Byte(1) + Int32(0x7FFFFFFF), true, 0, 1, "old", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        EXPECT_EQ(Read(c.bytes, c.bScope ? m_Page.m_pRoot : nullptr), c.nMarker);
        EXPECT_EQ(LinkOf(m_Page.m_pMemberA).m_bHasTargetPage, c.bHasA);
        EXPECT_EQ(LinkOf(m_Page.m_pMemberA).m_strTargetPage, c.pszA);
        EXPECT_EQ(LinkOf(m_Page.m_pGroup).m_strTargetPage, c.pszGroup);
    }
}

// The group's block as SerializeMembers writes it on the class library's
// archive, with or without a document attached.
std::string StoreMembers(CGroup& group, CDocument* pDocument)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = pDocument;
    EXPECT_EQ(group.SerializeMembers(ar), 1);
    ar.Close();
    return FileBytes(file);
}

// Reads the block followed by a trailing int 77, which must be what comes
// next.
void LoadMembers(CGroup& group, const std::string& bytes, CDocument* pDocument)
{
    const std::string data = bytes + Int32(77);
    CMemFile file;
    file.Write(data.data(), static_cast<UINT>(data.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = pDocument;
    EXPECT_EQ(group.SerializeMembers(ar), 1);
    int nNext = 0;
    ar >> nNext;
    EXPECT_EQ(nNext, 77) << "the block was read to its end";
}

TEST_F(HyperlinkRecords, GroupBlockCarriesTheDescriptions)
{
    CDocument document;
    LinkOf(m_Page.m_pGroup).m_strTargetPage = "G";
    LinkOf(m_Page.m_pMemberA).m_bHasTargetPage = 0;
    const std::string records = Record(1, "G") + Record(2, nullptr) + Int32(-1);
    const std::string block = StoreMembers(*m_Page.m_pGroup, &document);
    EXPECT_EQ(block, Int32(static_cast<int32_t>(records.size())) + std::string("HYPL") + records + Int32(-1));
    EXPECT_EQ(StoreMembers(*m_Page.m_pGroup, nullptr), Int32(-1)) << "without a document only the end";

    struct Case {
        const char* id;
        std::string bytes;
        bool bDocument;
        const char* pszGroup;
        int bHasA;
    };
    const std::string other = Int32(3) + std::string("MIND") + "xyz";
    const Case cases[] = {
        {"with-document", block, true, "G", 0},
        {"without-document-skipped", block, false, "old", 1},
        {"other-tag-skipped", other + block, true, "G", 0},
        {"only-the-end", Int32(-1), true, "old", 1},
        {"zero-size-ends", Int32(0), true, "old", 1},
        // The records inside end early: what was read stays.
        {"records-cut-inside",
         Int32(static_cast<int32_t>(Record(1, "G").size() + 2)) + std::string("HYPL") + Record(1, "G")
             + std::string("\x02\x00", 2) + Int32(-1),
         true, "G", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        LoadMembers(*m_Page.m_pGroup, c.bytes, c.bDocument ? &document : nullptr);
        EXPECT_EQ(LinkOf(m_Page.m_pGroup).m_strTargetPage, c.pszGroup);
        EXPECT_EQ(LinkOf(m_Page.m_pMemberA).m_bHasTargetPage, c.bHasA);
    }
}

TEST_F(HyperlinkRecords, CutGroupBlockThrowsEndOfFile)
{
    CDocument document;
    const std::string block = StoreMembers(*m_Page.m_pGroup, &document);
    for (size_t nCut = 0; nCut < block.size(); ++nCut) {
        SCOPED_TRACE(nCut);
        for (CDocument* pDocument : {&document, static_cast<CDocument*>(nullptr)}) {
            CMemFile file;
            file.Write(block.data(), static_cast<UINT>(nCut));
            file.SeekToBegin();
            CArchive ar(&file, CArchive::load);
            ar.m_pDocument = pDocument;
            ExpectCause([&] { m_Page.m_pGroup->SerializeMembers(ar); }, CArchiveException::endOfFile);
        }
    }
}

TEST_F(HyperlinkRecords, HugeGroupBlockIsRefusedBeforeReading)
{
    CDocument document;
    const std::string block = Int32(0x7FFFFFFF) + std::string("HYPL") + Int32(-1);
    for (CDocument* pDocument : {&document, static_cast<CDocument*>(nullptr)}) {
        CMemFile file;
        file.Write(block.data(), static_cast<UINT>(block.size()));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = pDocument;
        ExpectCause([&] { m_Page.m_pGroup->SerializeMembers(ar); }, CArchiveException::badIndex);
    }
}

}  // namespace
