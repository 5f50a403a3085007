// The whole elements of the shapes that carry payloads or glue: a raster
// and a metafile picture with their resources (numbered in writing order),
// an embedded object with its record, and a connector glued at both ends. Every section's values are set
// by the test, so the goldens follow from the format's rules alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/Page.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/document/DocPages.h"
#include "tests/support/render/TestEmbeddedItem.h"
#include "tests/xml/XmlFixture.h"

namespace xmltest {
namespace {

class PayloadShapes : public XmlFixture {
protected:
    // Sets every common section to values the goldens name: layer 2 (written
    // 2 + 1), double-click action 4 (written 2), locks on width, rotation and
    // horizontal flip, the Misc bits of shape handles, align box and
    // non-printing, resize behaviour 1, fill colours 3 to 6 with pattern 2,
    // a line of weight 2 in colour 9 with end arrowhead 4 of size 1, and the
    // transform.
    static void Dress(CPaint& shape, double dWidth, double dHeight, double dPinX, double dPinY)
    {
        shape.SetLayer(1);
        shape.SetDblClickAction(4);
        shape.SetProtection(1 | 16 | 4096);
        shape.SetMisc(1 | 4 | 8);
        shape.SetResizeBehaviour(1);
        CFillRecord& fill = *shape.GetFillRecord();
        fill.FillColor.SetValue(3);
        fill.FillPatColor = 4;
        fill.ShadowColor = 5;
        fill.ShadowPatColor = 6;
        fill.FillPattern = 2;
        fill.ShadowPattern = 0;
        CLineFormat& line = *shape.GetLineFormat();
        line.LinePattern = 1;
        line.LineWeight = 2;
        line.LineColor = 9;
        line.LineBegin = 0;
        line.LineEnd = 4;
        line.LineEndSize = 1;
        CTransformCells& xform = *shape.GetTransformCells();
        xform.Width.SetValue(dWidth);
        xform.Height.SetValue(dHeight);
        xform.Angle.SetValue(0.0);
        xform.PinX.SetValue(dPinX);
        xform.PinY.SetValue(dPinY);
        xform.FlipX.SetValue(0);
        xform.FlipY.SetValue(0);
        xform.LocPinX.SetValue(dWidth / 2);
        xform.LocPinY.SetValue(dHeight / 2);
    }
};

// What Dress gives from "DblClick" to "LineProperties", for shapes without
// a show-text cell.
const char* const kDressedSections = R"(                    <DblClick>2</DblClick>
                    <Protection>
                        <LockWidth>TRUE</LockWidth>
                        <LockHeight>FALSE</LockHeight>
                        <LockMoveX>FALSE</LockMoveX>
                        <LockMoveY>FALSE</LockMoveY>
                        <LockBegin>FALSE</LockBegin>
                        <LockEnd>FALSE</LockEnd>
                        <LockVertex>FALSE</LockVertex>
                        <LockFlipX>TRUE</LockFlipX>
                        <LockFlipY>FALSE</LockFlipY>
                        <LockRotate>TRUE</LockRotate>
                        <LockDelete>FALSE</LockDelete>
                        <LockAspect>FALSE</LockAspect>
                        <LockCalcWH>FALSE</LockCalcWH>
                    </Protection>
                    <Misc>
                        <ShowShapeHandles>TRUE</ShowShapeHandles>
                        <ShowControlHandles>FALSE</ShowControlHandles>
                        <ShowAlignBox>TRUE</ShowAlignBox>
                        <NonPrinting>TRUE</NonPrinting>
                        <ResizeBehaviour>1</ResizeBehaviour>
                    </Misc>
                    <FillFormat>
                        <Fill>
                            <PatColor>4</PatColor>
                            <Pattern>2</Pattern>
                            <Color>3</Color>
                        </Fill>
                        <Shadow>
                            <PatColor>6</PatColor>
                            <Pattern>0</Pattern>
                            <Color>5</Color>
                        </Shadow>
                    </FillFormat>
                    <LineProperties>
                        <LinePen>
                            <LinePattern>1</LinePattern>
                            <LineWeight>2</LineWeight>
                            <LineColor>9</LineColor>
                        </LinePen>
                        <LineBegin>0</LineBegin>
                        <LineEnd>4</LineEnd>
                        <LineEndSize>1</LineEndSize>
                    </LineProperties>
)";

// The raster picture: 4 x 3 pixels of 32 bits; its payload is the packed
// DIB (the 40-byte header with biSizeImage 48, no colour table, rows bottom
// up in blue, green, red, 0): 88 bytes, a line of 80 and one of 8. The
// metafile picture: a header record (88 bytes, frame 20 x 10 mm) and the end
// record (20 bytes), its payload those 108 bytes; the box it was sized to
// keeps its local pin at the middle by formula.
const char* const kPictureShapesHead =
    R"(                <Shape ID='21' SubID='1' Type='RasterPicture' Name='Photo'>
                    <LayerInd>2</LayerInd>
)";
const char* const kRasterTransform = R"(                    <Transform>
                        <Width>40.0000000000</Width>
                        <Height>30.0000000000</Height>
                        <Angle>0.0000000000</Angle>
                        <GPinX>500.0000000000</GPinX>
                        <GPinY>600.0000000000</GPinY>
                        <FlipX>FALSE</FlipX>
                        <FlipY>FALSE</FlipY>
                        <LocPinX>20.0000000000</LocPinX>
                        <LocPinY>15.0000000000</LocPinY>
                    </Transform>
                    <Picture ResID='1'/>
                </Shape>
                <Shape ID='22' SubID='2' Type='VectorPictureMF'>
                    <LayerInd>2</LayerInd>
)";
const char* const kMetafileTransform = R"(                    <Transform>
                        <Width>200.0000000000</Width>
                        <Height>100.0000000000</Height>
                        <Angle>0.0000000000</Angle>
                        <GPinX>700.0000000000</GPinX>
                        <GPinY>800.0000000000</GPinY>
                        <FlipX>FALSE</FlipX>
                        <FlipY>FALSE</FlipY>
                        <LocPinX F='Width*0.500000'>100.0000000000</LocPinX>
                        <LocPinY F='Height*0.500000'>50.0000000000</LocPinY>
                    </Transform>
                    <Picture ResID='2'/>
                </Shape>
)";
// From the palette to the end: the default styles' colours 0, 1 and 15, the
// dressed shapes' 2 (a pattern), 3 to 6 and 9; the resources in the order
// the pictures were written.
const char* const kPictureFileTail = R"(    <ColorPalette>
        <ColorEntry IX='0'>RGB(0,255,7)</ColorEntry>
        <ColorEntry IX='1'>RGB(1,254,7)</ColorEntry>
        <ColorEntry IX='2'>RGB(2,253,7)</ColorEntry>
        <ColorEntry IX='3'>RGB(3,252,7)</ColorEntry>
        <ColorEntry IX='4'>RGB(4,251,7)</ColorEntry>
        <ColorEntry IX='5'>RGB(5,250,7)</ColorEntry>
        <ColorEntry IX='6'>RGB(6,249,7)</ColorEntry>
        <ColorEntry IX='9'>RGB(9,246,7)</ColorEntry>
        <ColorEntry IX='15'>RGB(15,240,7)</ColorEntry>
    </ColorPalette>
    <Fonts>
        <FontEntry IX='1'>Arial</FontEntry>
    </Fonts>
    <HyperLinks>
    </HyperLinks>
    <Resources>
        <ResData ID='1' Type='RasterPicture'>
            <Raster Format='DIB'>
                KAAAAAQAAAADAAAAAQAgAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAALrc/gAPDw8A8PDwAABVqgAAAAAAVjQSAICAgAADAgEAAAD/AAD/AAA=
                /wAAAP///wA=
            </Raster>
        </ResData>
        <ResData ID='2' Type='VectorPictureMF'>
            <EnhMetaFile>
                AQAAAFgAAAAAAAAAAAAAAAkAAAAJAAAAAAAAAAAAAADQBwAA6AMAACBFTUYAAAEAbAAAAAIAAAABAAAAAAAAAAAAAAAAAAAAAAQAAAADAAA=
                QAEAAPAAAAAOAAAAFAAAAAAAAAAQAAAAFAAAAA==
            </EnhMetaFile>
        </ResData>
    </Resources>
</TavolenDocument>
)";

void PutLe32(std::vector<uint8_t>& bytes, uint32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(nValue >> (8 * i)));
}

// A metafile of a header record and the end record, as 32-bit words.
HENHMETAFILE SmallMetafile()
{
    const uint32_t words[] = {
        1,          88,                       // the header record, its size
        0,          0,       9,    9,         // bounds, device pixels
        0,          0,       2000, 1000,      // frame, 0.01 mm
        0x464D4520, 0x10000,                  // " EMF", version
        108,        2,       1,               // bytes, records, handles 1 and the reserved half 0
        0,          0,       0,               // no description, no palette
        1024,       768,     320,  240,       // the reference device, pixels and millimetres
        14,         20,      0,    16,   20,  // the end record: size, no palette, its offset, size again
    };
    std::vector<uint8_t> bytes;
    for (const uint32_t n : words)
        PutLe32(bytes, n);
    return ::SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

TEST_F(PayloadShapes, PicturesAndTheirResourcesGolden)
{
    auto pDoc = MakeDoc();
    auto pRaster = std::make_unique<CRasterPicture>();
    pRaster->SetName("Photo");
    // Rows top down, each pixel 0xAARRGGBB.
    const uint32_t pixels[] = {
        0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,   // red, green, blue, white
        0xFF000000, 0xFF123456, 0xFF808080, 0xFF010203,   // black, two colours, grey
        0xFFFEDCBA, 0xFF0F0F0F, 0xFFF0F0F0, 0xFFAA5500};  // a colour, dark and light grey, brown
    const HBITMAP hBitmap = ::CreateBitmap(4, 3, 1, 32, pixels);
    ASSERT_NE(hBitmap, nullptr);
    pRaster->SetBitmapHandle(hBitmap, nullptr, 0, 0, FALSE);
    Dress(*pRaster, 40.0, 30.0, 500.0, 600.0);
    Place(*pDoc, std::move(pRaster), 21);

    // Dressed, then sized by the metafile's frame as a pasted picture is:
    // 2000 x 1000 hundredths of a millimetre at the drawing scale 1.
    CVectorPictureMF* pMetafile = Place(*pDoc, std::make_unique<CVectorPictureMF>(), 22);
    Dress(*pMetafile, 0.0, 0.0, 700.0, 800.0);
    ASSERT_TRUE(pMetafile->SetEnhMetaFile(SmallMetafile()));

    const std::string file = Export(*pDoc);
    EXPECT_EQ(Lines(file, "<Shapes>", "</Shapes>"),
              Crlf(std::string("            <Shapes>\n") + kPictureShapesHead + kDressedSections
                   + kRasterTransform + kDressedSections + kMetafileTransform + "            </Shapes>\n"));
    EXPECT_EQ(file.substr(file.find("    <ColorPalette>")), Crlf(kPictureFileTail));
}

// Resource numbers follow the order the pictures are written in: pages in
// order, members in order, a group's members where the group stands. A
// picture without an image keeps its number and an empty payload.
TEST_F(PayloadShapes, PicturesAreNumberedInWritingOrder)
{
    auto pDoc = MakeDoc();
    Place(*pDoc, std::make_unique<CRasterPicture>(), 1);
    CGroup* pGroup = Place(*pDoc, std::make_unique<CGroup>(), 2);
    auto pInner = std::make_unique<CRasterPicture>();
    pInner->SetID(3);
    pInner->SetParent(pGroup);
    pGroup->InsertMember(0, std::move(pInner));
    auto pInnerMetafile = std::make_unique<CVectorPictureMF>();
    pInnerMetafile->SetID(4);
    pInnerMetafile->SetParent(pGroup);
    pGroup->InsertMember(1, std::move(pInnerMetafile));
    Place(*pDoc, std::make_unique<CRasterPicture>(), 5);
    CPage* pSecond = doctest::AddPage(*pDoc);
    pSecond->SetID(pDoc->GetDrawing()->NewPageID());
    auto pLast = std::make_unique<CVectorPictureMF>();
    pLast->SetID(6);
    pLast->SetParent(pSecond->GetRootGroup());
    pSecond->GetRootGroup()->InsertMember(0, std::move(pLast));

    // Pictures without data write empty resources, which the reader reports
    // as missing data.
    const std::string file = Export(*pDoc, "out.tvx", false);
    const struct {
        int nID;
        int nResID;
    } cases[] = {{1, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
    for (const auto& c : cases) {
        const std::string shape = Lines(file, "<Shape ID='" + std::to_string(c.nID) + "'", "<Picture ");
        EXPECT_NE(shape.find("<Picture ResID='" + std::to_string(c.nResID) + "'/>"), std::string::npos)
            << c.nID << "\n"
            << shape;
    }
    EXPECT_EQ(Lines(file, "<Resources>", "</Resources>"),
              Crlf("    <Resources>\n"
                   "        <ResData ID='1' Type='RasterPicture'>\n"
                   "            <Raster Format='DIB'>\n"
                   "            </Raster>\n"
                   "        </ResData>\n"
                   "        <ResData ID='2' Type='RasterPicture'>\n"
                   "            <Raster Format='DIB'>\n"
                   "            </Raster>\n"
                   "        </ResData>\n"
                   "        <ResData ID='3' Type='VectorPictureMF'>\n"
                   "            <EnhMetaFile>\n"
                   "            </EnhMetaFile>\n"
                   "        </ResData>\n"
                   "        <ResData ID='4' Type='RasterPicture'>\n"
                   "            <Raster Format='DIB'>\n"
                   "            </Raster>\n"
                   "        </ResData>\n"
                   "        <ResData ID='5' Type='VectorPictureMF'>\n"
                   "            <EnhMetaFile>\n"
                   "            </EnhMetaFile>\n"
                   "        </ResData>\n"
                   "    </Resources>\n"));
}

// Base64 lines as the format gives them, written here on their own: 80
// bytes a line, each padded by itself, indented 4 spaces a level.
std::string Base64Lines(const std::vector<uint8_t>& bytes, int nLevel)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t nLine = 0; nLine < bytes.size(); nLine += 80) {
        out.append(static_cast<std::size_t>(nLevel) * 4, ' ');
        const std::size_t nEnd = std::min(bytes.size(), nLine + 80);
        for (std::size_t n = nLine; n < nEnd; n += 3) {
            const std::size_t nHave = std::min<std::size_t>(3, nEnd - n);
            uint32_t v = static_cast<uint32_t>(bytes[n]) << 16;
            if (nHave > 1)
                v |= static_cast<uint32_t>(bytes[n + 1]) << 8;
            if (nHave > 2)
                v |= bytes[n + 2];
            for (std::size_t k = 0; k < 4; ++k)
                out += k <= nHave ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
        }
        out += "\r\n";
    }
    return out;
}

// The embedded object's record as the program's own files keep it, at
// version 37: the shape's base record, then the item's data.
std::vector<uint8_t> OleRecord(COleObj& shape, CDocument* pDocument)
{
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = pDocument;
    shape.SerializeCells(ar, 37);
    ar.Close();
    std::vector<uint8_t> bytes(file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

const char* const kOleHead = R"(                <Shape ID='41' SubID='1' Type='OleObj' Name='Sheet'>
                    <OleData ObjectType='512'>
)";
const char* const kOleSections = R"(                    </OleData>
                    <LayerInd>2</LayerInd>
)";
const char* const kOleTail = R"(                    <Transform>
                        <Width>300.0000000000</Width>
                        <Height>200.0000000000</Height>
                        <Angle>0.0000000000</Angle>
                        <GPinX>1000.0000000000</GPinX>
                        <GPinY>900.0000000000</GPinY>
                        <FlipX>FALSE</FlipX>
                        <FlipY>FALSE</FlipY>
                        <LocPinX>150.0000000000</LocPinX>
                        <LocPinY>100.0000000000</LocPinY>
                    </Transform>
                </Shape>
)";

// The payload is the object's record and nothing more: it ends with the
// item's data, and no spare bytes of the memory it was written into follow.
TEST_F(PayloadShapes, EmbeddedObjectGolden)
{
    auto pDoc = MakeDoc();
    CTestItemHost host;
    CTestEmbeddedItem item(host);
    item.m_strBytes = "ole!";
    item.m_Extent = SIZE{300, 200};
    COleObj* pOle = Place(*pDoc, std::make_unique<COleObj>(), 41);
    pOle->SetName("Sheet");
    pOle->SetClientItem(&item);
    Dress(*pOle, 300.0, 200.0, 1000.0, 900.0);

    const std::string file = Export(*pDoc);
    const std::vector<uint8_t> record = OleRecord(*pOle, pDoc.get());
    // The item's data: two strings (a length byte, the characters), the
    // picture colour, the extents and the aspect, as 32-bit numbers.
    std::vector<uint8_t> itemData = {4, 'o', 'l', 'e', '!', 3, 't', 'x', 't'};
    for (const uint32_t n : {0x00FF0000u, 300u, 200u, 0u, 0u, 1u})
        PutLe32(itemData, n);
    ASSERT_GT(record.size(), itemData.size());
    EXPECT_TRUE(
        std::equal(itemData.begin(), itemData.end(), record.end() - static_cast<long>(itemData.size())));
    EXPECT_EQ(Lines(file, "<Shape ID='41'", "</Shape>"),
              Crlf(kOleHead) + Base64Lines(record, 6)
                  + Crlf(std::string(kOleSections) + kDressedSections + kOleTail));
    pOle->SetClientItem(nullptr);
}

// A routed connector from the connection point of one box to another box
// as a whole: the glued shapes' ids, the two glue types, the end points and
// a note with a line end. A line's length and pin follow its end points by
// formula and its local pin sits at its middle (relative cells), so those
// cells carry their formulas beside the values set here.
const char* const kGluedConnector = R"(                <Shape ID='33' SubID='3' Type='SmartConnector'>
                    <LayerInd>2</LayerInd>
                    <DblClick>2</DblClick>
                    <Protection>
                        <LockWidth>TRUE</LockWidth>
                        <LockHeight>FALSE</LockHeight>
                        <LockMoveX>FALSE</LockMoveX>
                        <LockMoveY>FALSE</LockMoveY>
                        <LockBegin>FALSE</LockBegin>
                        <LockEnd>FALSE</LockEnd>
                        <LockVertex>FALSE</LockVertex>
                        <LockFlipX>TRUE</LockFlipX>
                        <LockFlipY>FALSE</LockFlipY>
                        <LockRotate>TRUE</LockRotate>
                        <LockDelete>FALSE</LockDelete>
                        <LockAspect>FALSE</LockAspect>
                        <LockCalcWH>FALSE</LockCalcWH>
                    </Protection>
                    <Misc>
                        <ShowShapeHandles>TRUE</ShowShapeHandles>
                        <ShowControlHandles>FALSE</ShowControlHandles>
                        <ShowAlignBox>TRUE</ShowAlignBox>
                        <ShowText>FALSE</ShowText>
                        <NonPrinting>TRUE</NonPrinting>
                        <ResizeBehaviour>1</ResizeBehaviour>
                    </Misc>
                    <FillFormat>
                        <Fill>
                            <PatColor>4</PatColor>
                            <Pattern>2</Pattern>
                            <Color>3</Color>
                        </Fill>
                        <Shadow>
                            <PatColor>6</PatColor>
                            <Pattern>0</Pattern>
                            <Color>5</Color>
                        </Shadow>
                    </FillFormat>
                    <LineProperties>
                        <LinePen>
                            <LinePattern>1</LinePattern>
                            <LineWeight>2</LineWeight>
                            <LineColor>9</LineColor>
                        </LinePen>
                        <LineBegin>0</LineBegin>
                        <LineEnd>4</LineEnd>
                        <LineEndSize>1</LineEndSize>
                    </LineProperties>
                    <Transform>
                        <Width F='_FABS(BeginX-EndX)'>250.0000000000</Width>
                        <Height>0.0000000000</Height>
                        <Angle>0.0000000000</Angle>
                        <GPinX F='(BeginX+EndX)/2'>225.0000000000</GPinX>
                        <GPinY F='(BeginY+EndY)/2'>100.0000000000</GPinY>
                        <FlipX>FALSE</FlipX>
                        <FlipY>FALSE</FlipY>
                        <LocPinX F='Width*0.500000'>125.0000000000</LocPinX>
                        <LocPinY F='Height*0.500000'>0.0000000000</LocPinY>
                    </Transform>
                    <ConnectInfo>
                        <ConnectBegin>31</ConnectBegin>
                        <ConnectEnd>32</ConnectEnd>
                        <ConnectTypeBegin>2</ConnectTypeBegin>
                        <ConnectTypeEnd>1</ConnectTypeEnd>
                    </ConnectInfo>
                    <EndPoints>
                        <BeginX>100.0000000000</BeginX>
                        <BeginY>100.0000000000</BeginY>
                        <EndX>350.0000000000</EndX>
                        <EndY>100.0000000000</EndY>
                    </EndPoints>
                    <Desc>
                        From &lt;A&gt;&#13;
to B
                    </Desc>
                </Shape>
)";

TEST_F(PayloadShapes, GluedConnectorGolden)
{
    auto pDoc = MakeDoc();
    CShape* pFrom = Place(*pDoc, std::make_unique<CShape>(), 31);
    auto pPoint = std::make_unique<CCellPoint>();
    pPoint->X.SetValue(100.0);
    pPoint->Y.SetValue(50.0);
    CCellPoint* pRawPoint = pPoint.get();
    pFrom->GetConnections().push_back(std::move(pPoint));
    CShape* pTo = Place(*pDoc, std::make_unique<CShape>(), 32);

    auto pConnector = std::make_unique<CSmartConnector>();
    pConnector->SetAutoRoute(1);
    CSmartConnector* pLine = Place(*pDoc, std::move(pConnector), 33);
    Dress(*pLine, 250.0, 0.0, 225.0, 100.0);
    pLine->GetTransformCells()->LocPinY.SetValue(0.0);
    static_cast<CByteCell*>(pLine->GetShowTextCell())->SetValue(BYTE{0});
    pLine->BeginX.SetValue(100.0);
    pLine->BeginY.SetValue(100.0);
    pLine->EndX.SetValue(350.0);
    pLine->EndY.SetValue(100.0);
    pLine->SetDesc("From <A>\r\nto B");
    ASSERT_FALSE(pLine->Is2D());
    CUndoGlueData atPoint;
    atPoint.m_hTarget = CFormulaHandles::GetShapeHandle(pFrom);
    atPoint.m_hX = CFormulaHandles::GetCellHandle(&pRawPoint->X);
    atPoint.m_hY = CFormulaHandles::GetCellHandle(&pRawPoint->Y);
    atPoint.m_nType = 2;
    ASSERT_EQ(pLine->RestoreEndGlue(atPoint, 0), 1);
    CUndoGlueData asWhole;
    asWhole.m_hTarget = CFormulaHandles::GetShapeHandle(pTo);
    asWhole.m_nType = 1;
    ASSERT_EQ(pLine->RestoreEndGlue(asWhole, 1), 1);
    ASSERT_EQ(pLine->GetConnectBegin(), pFrom);
    ASSERT_EQ(pLine->GetConnectEnd(), pTo);

    const std::string file = Export(*pDoc);
    // The note's own line feed stays bare after its carriage return's
    // reference.
    std::string golden = Crlf(kGluedConnector);
    golden.replace(golden.find("&#13;\r\n"), 7, "&#13;\n");
    EXPECT_EQ(Lines(file, "<Shape ID='33'", "</Shape>"), golden);
}

}  // namespace
}  // namespace xmltest
