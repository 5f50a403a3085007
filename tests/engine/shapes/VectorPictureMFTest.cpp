// The metafile picture shape: a new picture, the sizing of each intake at
// drawing scales 1 and 10 (a Windows metafile's size is not multiplied by the
// scale, an enhanced metafile's is), the placeable header kept byte for
// byte, who owns the metafile, copies that never share a handle, and the
// picture base's hit tests on this class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/VectorPicturePage.h"
#include "tests/support/TestEnv.h"

using namespace metapictest;

namespace {

struct Box {
    double w, h;
};

Box BoxOf(const CVectorPictureMF& picture)
{
    const CTransformCells& x = *picture.GetTransformCells();
    return {x.Width.GetValue(), x.Height.GetValue()};
}

// A GDI object that has been deleted answers no header.
bool IsLive(HENHMETAFILE h)
{
    ENHMETAHEADER header{};
    return GetEnhMetaFileHeader(h, sizeof header, &header) != 0;
}

TEST(VectorPictureMF, NewPictureIsEmptyWithTurnsAndFlipsLocked)
{
    CVectorPictureMF picture;
    EXPECT_EQ(picture.GetType(), SHAPE_METAFILE);
    EXPECT_EQ(picture.GetMetafile(), nullptr);
    EXPECT_EQ(picture.GetDblClickAction(), 1);
    EXPECT_EQ(HeaderOf(picture), std::string(22, '\0'));
    const int32_t nLocks = LOCK_ROTATE | LOCK_FLIP_X | LOCK_FLIP_Y;
    EXPECT_EQ(picture.GetProtection() & nLocks, nLocks);
    EXPECT_EQ(picture.GetProtection() & ~nLocks, 0);
}

// Each intake of a picture one inch by half an inch, at scales 1 and 10.
TEST(VectorPictureMF, SizingByIntakeAtScalesOneAndTen)
{
    const std::string halves = WmfBytes(TwoHalves(96, 48));
    const std::string placeable = PlaceableBytes({.right = 1440, .bottom = 720}) + halves;
    const std::string dir = testenv::MakeTempDir("metapic-sizing");
    const std::string emfPath = dir + "/picture.emf";
    const RECT frame{0, 0, 2540, 1270};
    HENHMETAFILE hRecorded = RecordTwoHalves(frame, emfPath.c_str());
    ASSERT_NE(hRecorded, nullptr);
    DeleteEnhMetaFile(hRecorded);

    enum Intake { kPlaceable, kBare, kEnhFile, kEnhHandle };
    struct Row {
        const char* id;
        Intake intake;
        double dScale;
        Box box;
    };
    const Row rows[] = {
        {"placeable at 1", kPlaceable, 1, {254, 127}},
        {"placeable at 10", kPlaceable, 10, {254, 127}},
        {"bare at 1", kBare, 1, {254, 127}},
        {"bare at 10", kBare, 10, {254, 127}},
        {"emf file at 1", kEnhFile, 1, {254, 127}},
        {"emf file at 10", kEnhFile, 10, {2540, 1270}},
        {"emf handle at 1", kEnhHandle, 1, {254, 127}},
        {"emf handle at 10", kEnhHandle, 10, {2540, 1270}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CVectorPage page(row.dScale);
        CVectorPictureMF* pPicture = page.AddPicture();
        pPicture->PlaceAt(40, 30);
        switch (row.intake) {
        case kPlaceable:
            EXPECT_TRUE(LoadBytes(*pPicture, placeable));
            break;
        case kBare:
            EXPECT_TRUE(LoadBytes(*pPicture, halves));
            break;
        case kEnhFile:
            EXPECT_TRUE(pPicture->LoadEnhMetaFile(emfPath.c_str()));
            break;
        case kEnhHandle:
            EXPECT_TRUE(pPicture->SetEnhMetaFile(RecordTwoHalves(frame)));
            break;
        }
        ASSERT_NE(pPicture->GetMetafile(), nullptr);
        const Box box = BoxOf(*pPicture);
        EXPECT_NEAR(box.w, row.box.w, 1e-9);
        EXPECT_NEAR(box.h, row.box.h, 1e-9);
        // The pin stays where the caller put it, the local pin at the centre
        // by formula; handles and bounds follow the box.
        EXPECT_DOUBLE_EQ(pPicture->GetTransformCells()->PinX.GetValue(), 40);
        EXPECT_DOUBLE_EQ(pPicture->GetLocPinX(), row.box.w / 2);
        EXPECT_DOUBLE_EQ(pPicture->GetLocPinY(), row.box.h / 2);
        EXPECT_NEAR(pPicture->LocalToPage(CDPoint(0, 0)).x, 40 - row.box.w / 2, 1e-9);
        ASSERT_EQ(pPicture->GetHandles().size(), 8u);
        EXPECT_NEAR(pPicture->GetHandles()[4].m_Pos.x, row.box.w, 1e-9);
        EXPECT_NEAR(pPicture->GetBoundsMax()->y - pPicture->GetBoundsMin()->y, row.box.h, 1e-9);
    }
}

// A Windows metafile sized from its placeable box, or, without one or with
// 0 units per inch (which would divide by zero), from the frame of the
// picture it converts to; never times the drawing scale, and at least one
// page unit times the scale.
TEST(VectorPictureMF, WindowsMetafileSizes)
{
    struct Row {
        const char* id;
        std::string bytes;
        double dScale;
        Box box;
    };
    const std::string halves = WmfBytes(TwoHalves(96, 48));
    const Row rows[] = {
        {"an inch at 1440 per inch", PlaceableBytes({.right = 1440, .bottom = 1440}) + halves, 1, {254, 254}},
        {"not rounded",
         PlaceableBytes({.right = 100, .bottom = 3, .nUnitsPerInch = 1000}) + halves,
         1,
         {25.4, 1}},
        {"negative box",
         PlaceableBytes({.left = 100, .top = 50, .right = 0, .bottom = 0}) + halves,
         2,
         {2, 2}},
        {"box offset",
         PlaceableBytes({.left = -720, .top = 100, .right = 720, .bottom = 820}) + halves,
         1,
         {254, 127}},
        {"empty box: the minimum", PlaceableBytes({.right = 0, .bottom = 0}) + halves, 10, {10, 10}},
        {"0 units per inch: the frame",
         PlaceableBytes({.right = 5, .bottom = 5, .nUnitsPerInch = 0}) + halves,
         10,
         {254, 127}},
        {"no placeable header: the window", WmfBytes(TwoHalves(192, 24)), 1, {508, 64}},
        {"no window: the drawn bounds", WmfBytes(TwoHalves(96, 48, false)), 1, {257, 130}},
        {"an empty window: the minimum", WmfBytes({{kMetaSetWindowExt, {0, 0}}}), 10, {10, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CVectorPage page(row.dScale);
        CVectorPictureMF* pPicture = page.AddPicture();
        EXPECT_TRUE(LoadBytes(*pPicture, row.bytes));
        const Box box = BoxOf(*pPicture);
        EXPECT_NEAR(box.w, row.box.w, 1e-9);
        EXPECT_NEAR(box.h, row.box.h, 1e-9);
    }
}

TEST(VectorPictureMF, PlaceableHeaderIsKeptByteForByte)
{
    const std::string header = PlaceableBytes({.left = -3,
                                               .top = 7,
                                               .right = 500,
                                               .bottom = 900,
                                               .nUnitsPerInch = 576,
                                               .nHandle = 0x1234,
                                               .nReserved = 0xA1B2C3D4,
                                               .nChecksum = 0xBEEF});
    CVectorPage page;
    CVectorPictureMF* pPicture = page.AddPicture();
    ASSERT_TRUE(LoadBytes(*pPicture, header + WmfBytes(TwoHalves(96, 48))));
    EXPECT_EQ(HeaderOf(*pPicture), header);

    // A picture handed over keeps the header; one read from a file of its
    // own has none; a Windows metafile without the header clears it.
    EXPECT_TRUE(pPicture->SetEnhMetaFile(RecordTwoHalves(RECT{0, 0, 2540, 2540})));
    EXPECT_EQ(HeaderOf(*pPicture), header);
    ASSERT_TRUE(LoadBytes(*pPicture, WmfBytes(TwoHalves(96, 48))));
    EXPECT_EQ(HeaderOf(*pPicture), std::string(22, '\0'));

    ASSERT_TRUE(LoadBytes(*pPicture, header + WmfBytes(TwoHalves(96, 48))));
    const std::string dir = testenv::MakeTempDir("metapic-header");
    const std::string emfPath = dir + "/picture.emf";
    DeleteEnhMetaFile(RecordTwoHalves(RECT{0, 0, 2540, 2540}, emfPath.c_str()));
    EXPECT_TRUE(pPicture->LoadEnhMetaFile(emfPath.c_str()));
    EXPECT_EQ(HeaderOf(*pPicture), std::string(22, '\0'));
}

TEST(VectorPictureMF, ShapeOwnsTheMetafile)
{
    HENHMETAFILE hFirst = RecordTwoHalves(RECT{0, 0, 254, 254});
    HENHMETAFILE hSecond = RecordTwoHalves(RECT{0, 0, 254, 254});
    {
        CVectorPictureMF picture;
        EXPECT_TRUE(picture.SetEnhMetaFile(hFirst));
        // Handed the same handle again: nothing is released.
        EXPECT_TRUE(picture.SetEnhMetaFile(hFirst));
        EXPECT_TRUE(IsLive(hFirst));
        // Replaced: the old one is released.
        EXPECT_TRUE(picture.SetEnhMetaFile(hSecond));
        EXPECT_FALSE(IsLive(hFirst));
        EXPECT_EQ(picture.GetMetafile(), hSecond);
    }
    // Destroyed without a Clear first.
    EXPECT_FALSE(IsLive(hSecond));

    CVectorPictureMF cleared;
    HENHMETAFILE hThird = RecordTwoHalves(RECT{0, 0, 254, 254});
    cleared.SetEnhMetaFile(hThird);
    cleared.Clear();
    EXPECT_EQ(cleared.GetMetafile(), nullptr);
    EXPECT_FALSE(IsLive(hThird));
    // No handle: FALSE, an empty picture of the minimum size.
    EXPECT_FALSE(cleared.SetEnhMetaFile(nullptr));
    EXPECT_EQ(cleared.GetTransformCells()->Width.GetValue(), 1.0);
}

TEST(VectorPictureMF, CopiesHaveTheirOwnMetafile)
{
    const std::string header = PlaceableBytes({.right = 1440, .bottom = 720, .nChecksum = 0x55AA});
    CVectorPage page;
    CVectorPictureMF* pSource = page.AddPicture();
    pSource->PlaceAt(40, 30);
    ASSERT_TRUE(LoadBytes(*pSource, header + WmfBytes(TwoHalves(96, 48))));
    const std::vector<BYTE> sourceBits = MetafileBits(pSource->GetMetafile());

    struct Way {
        const char* id;
        bool bClone;
    };
    for (const Way way : {Way{"CopyFrom", false}, Way{"Clone", true}}) {
        SCOPED_TRACE(way.id);
        std::unique_ptr<CPaint> pCloned;
        CVectorPictureMF copied;
        // A copy target that held a picture of its own lets it go.
        HENHMETAFILE hOld = RecordTwoHalves(RECT{0, 0, 254, 254});
        copied.SetEnhMetaFile(hOld);
        CVectorPictureMF* pCopy = &copied;
        if (way.bClone) {
            pCloned = pSource->Clone();
            ASSERT_NE(pCloned, nullptr);
            ASSERT_EQ(pCloned->GetType(), SHAPE_METAFILE);
            pCopy = static_cast<CVectorPictureMF*>(pCloned.get());
        } else {
            copied.CopyFrom(*pSource);
            EXPECT_FALSE(IsLive(hOld));
        }
        ASSERT_NE(pCopy->GetMetafile(), nullptr);
        EXPECT_NE(pCopy->GetMetafile(), pSource->GetMetafile());
        EXPECT_EQ(MetafileBits(pCopy->GetMetafile()), sourceBits);
        EXPECT_EQ(HeaderOf(*pCopy), header);
        EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->Width.GetValue(), 254.0);
        EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->PinX.GetValue(), 40.0);
        EXPECT_TRUE(pCopy->GetLockRotate());
    }
    // The copies are gone; the source's metafile is untouched.
    EXPECT_EQ(MetafileBits(pSource->GetMetafile()), sourceBits);

    // A copy onto itself keeps the picture.
    HENHMETAFILE hSource = pSource->GetMetafile();
    pSource->CopyFrom(*pSource);
    EXPECT_EQ(pSource->GetMetafile(), hSource);
    EXPECT_TRUE(IsLive(hSource));

    // An empty picture copies as an empty one.
    CVectorPictureMF empty;
    std::unique_ptr<CPaint> pEmptyClone = empty.Clone();
    ASSERT_NE(pEmptyClone, nullptr);
    EXPECT_EQ(static_cast<CVectorPictureMF*>(pEmptyClone.get())->GetMetafile(), nullptr);
    CVectorPictureMF target;
    target.SetEnhMetaFile(RecordTwoHalves(RECT{0, 0, 254, 254}));
    target.CopyFrom(empty);
    EXPECT_EQ(target.GetMetafile(), nullptr);
}

// The picture base's tests answer for this class too: the box of a picture
// at (50, 50)-(150, 100).
TEST(VectorPictureMF, HitsItsBoxAndHandles)
{
    CVectorPage page;
    CVectorPictureMF* pPicture = page.AddPicture();
    pPicture->PlaceAt(100, 75);
    ASSERT_TRUE(LoadBytes(*pPicture,
                          PlaceableBytes({.right = 100, .bottom = 50, .nUnitsPerInch = 254})
                              + WmfBytes(TwoHalves(96, 48))));
    ASSERT_DOUBLE_EQ(pPicture->GetTransformCells()->Width.GetValue(), 100.0);
    EXPECT_EQ(pPicture->HitTest(CDPoint(100, 75), 3), pPicture);
    EXPECT_EQ(pPicture->HitTest(CDPoint(100, 115), 3), nullptr);
    HandleHit hit;
    EXPECT_EQ(pPicture->HitHandle(CDPoint(150, 100), hit, TRUE), 1);
    EXPECT_EQ(hit.nHandle, 4);
    EXPECT_EQ(pPicture->GetHotHandle(), 4);
    pPicture->SetLockWidth(TRUE);
    EXPECT_EQ(pPicture->HitHandle(CDPoint(150, 100), hit, TRUE), 0);
}

}  // namespace
