// The document's tables, guides, layers and the pictures' resources.
#include "tests/xml/ElementReadFixture.h"

namespace xmltest {
namespace {

using ReaderTables = ElementReadFixture;

// Entries without an index are numbered from 1, or go on from the last one given: after IX 0 the
// next entry is 1. The palette takes plain opaque colours and refuses an index or a transparent
// colour.
TEST_F(ReaderTables, ColourPalette)
{
    // The palette's own complaint, which comes after any warning from reading the colour itself.
    const std::string kFormat =
        "WARNING: Use invalid color format. A color is a palette index, RGB(r,g,b) or CMYK(c,m,y,k).Line: 3";
    // Two warnings for one entry show the two stages: "red" fails as a colour and is then refused
    // by the palette, while 7 is a valid colour text and meets just the refusal. RGBA with alpha 0
    // counts as opaque and is stored as 0x00030201. An index of 300 and an empty entry are both
    // dropped without a word, so a silent case here does not mean that an entry was set.
    Check(
        {
            {"EntriesCountFromOne",
             "<ColorPalette><ColorEntry>RGB(1,0,0)</ColorEntry><ColorEntry>RGB(2,0,0)</ColorEntry></"
             "ColorPalette>",
             {"SetPaletteEntry(1, 0x00000001)", "SetPaletteEntry(2, 0x00000002)"},
             {}},
            {"EntriesOfAnIndex",
             "<ColorPalette><ColorEntry "
             "IX='0'>RGB(1,0,0)</ColorEntry><ColorEntry>CMYK(0,0,0,100)</ColorEntry>"
             "<ColorEntry IX='5'>RGB(255,0,0)</ColorEntry></ColorPalette>",
             {"SetPaletteEntry(0, 0x00000001)", "SetPaletteEntry(1, 0x00010101)",
              "SetPaletteEntry(5, 0x000000FF)"},
             {}},
            {"IndexPastThePalette",
             "<ColorPalette><ColorEntry IX='300'>RGB(1,2,3)</ColorEntry></ColorPalette>",
             {},
             {}},
            {"EmptyEntryIsSilent", "<ColorPalette><ColorEntry/></ColorPalette>", {}, {}},
            {"OpaqueAlpha",
             "<ColorPalette><ColorEntry>RGBA(1,2,3,0)</ColorEntry></ColorPalette>",
             {"SetPaletteEntry(1, 0x00030201)"},
             {}},
            {"TransparentEntry",
             "<ColorPalette><ColorEntry>RGBA(1,2,3,4)</ColorEntry></ColorPalette>",
             {},
             {"WARNING: Use transparency. This option reserved for future using.Line: 3", kFormat}},
            {"PaletteReference", "<ColorPalette><ColorEntry>7</ColorEntry></ColorPalette>", {}, {kFormat}},
            {"NoColour",
             "<ColorPalette><ColorEntry>red</ColorEntry></ColorPalette>",
             {},
             {"WARNING: Invalid color value, ignored. A color is a palette index, RGB(r,g,b) or "
              "CMYK(c,m,y,k).Line: 3",
              kFormat}},
        },
        {"SetPaletteEntry"});
}

// Both tables are framed by a Begin call and the EndTable they share, and an empty table is framed
// as well. This is why the order of the calls matters as much as their content.
TEST_F(ReaderTables, FontsAndHyperlinks)
{
    // Indexes drop by one on the way: font 5 is stored as 4, and link 2 to page 3 arrives as 1 and
    // 2 around its kind. The kinds are 0 for none, 1 for a file, 2 for a URL and 3 for a page. A
    // missing kind stays a dash, but an unknown one becomes 0 with a warning, and the case of its
    // letters counts. An empty font entry is warned about and not added. The old wrapper costs one
    // warning, and the tables inside it are read as usual.
    Check(
        {
            {"Fonts",
             "<Fonts><FontEntry>  Arial </FontEntry><FontEntry "
             "IX='5'>Courier</FontEntry><FontEntry/></Fonts>",
             {"BeginFontTable()", "AddFontEntry(0, Arial)", "AddFontEntry(4, Courier)", "EndTable()"},
             {"WARNING: value inside tag <FontEntry> not specified.(Empty tag found). Line: 3"}},
            {"PageLink",
             "<HyperLinks><HyperlinkEntry IX='2' LinkType='LinkToPageObj' PageID='3'/></HyperLinks>",
             {"BeginHyperlinkTable()", "AddHyperlinkEntry('', 1, 3, 2)", "EndTable()"},
             {}},
            {"EveryKind",
             "<HyperLinks><HyperlinkEntry IX='1' LinkType='None'/><HyperlinkEntry IX='2' "
             "LinkType='LinkToFile'>"
             " a.tvd </HyperlinkEntry><HyperlinkEntry IX='3' LinkType='LinkToURL'>http://x.org/?a=1&amp;b=2"
             "</HyperlinkEntry></HyperLinks>",
             {"BeginHyperlinkTable()", "AddHyperlinkEntry('', 0, 0, -)",
              "AddHyperlinkEntry('a.tvd', 1, 1, -)", "AddHyperlinkEntry('http://x.org/?a=1&b=2', 2, 2, -)",
              "EndTable()"},
             {}},
            {"WithoutIndexOrKind",
             "<HyperLinks><HyperlinkEntry>x</HyperlinkEntry></HyperLinks>",
             {"BeginHyperlinkTable()", "AddHyperlinkEntry('x', -, -, -)", "EndTable()"},
             {}},
            {"KindInTheWrongCase",
             "<HyperLinks><HyperlinkEntry IX='1' LinkType='linktofile'>x</HyperlinkEntry></HyperLinks>",
             {"BeginHyperlinkTable()", "AddHyperlinkEntry('x', 0, 0, -)", "EndTable()"},
             {"WARNING: Unknown link type specified. Will use default one (no link).Line: 3"}},
            // What the link type alone cannot say.
            {"LinkDetails",
             "<HyperLinks><HyperlinkEntry IX='1' LinkType='LinkToFile' Document='TRUE' AutoParse='FALSE'"
             " TargetPage='Pl&#xE4;n 2'>m.tvd</HyperlinkEntry></HyperLinks>",
             {"BeginHyperlinkTable()",
              "AddHyperlinkEntry('m.tvd', 0, 1, -, document, no autoparse, page 'Pl\xE4n 2')", "EndTable()"},
             {}},
            {"OldWrapper",
             "<IndexDecoder><Fonts><FontEntry>Arial</FontEntry></Fonts><HyperLinks/></IndexDecoder>",
             {"BeginFontTable()", "AddFontEntry(0, Arial)", "EndTable()", "BeginHyperlinkTable()",
              "EndTable()"},
             {"WARNING: Old xml version (1.00) detected. Please, export the file again with this "
              "version.Line: 3"}},
        },
        {"BeginFontTable", "AddFontEntry", "BeginHyperlinkTable", "AddHyperlinkEntry", "EndTable"});
}

TEST_F(ReaderTables, Guides)
{
    // The attributes are pasted straight behind the tag name, so each text has to begin with a
    // blank.
    const auto guide = [](const std::string& attrs, const std::string& body = "") {
        return "<Pages><Page><Services><ServObj" + attrs + ">" + body
            + "</ServObj></Services></Page></Pages>";
    };
    // A guide is put on layer 1 as soon as it begins, and a LayerInd then moves it, so GuideOfAnId
    // shows both calls. The position comes last and in one call, with 0 for a coordinate that was
    // not given. Plain values are cut to whole numbers, 10.9 to 10, and -1.5 cm becomes -150.
    // Blanks around an ID or a name are dropped. An ID that is no number leaves the choice to the
    // builder, shown by the dash. A type in the wrong case loses the whole guide.
    Check(
        {
            {"GuideOfAnId",
             guide(" Type='Guide' ID=' 12 ' Name=' G1 '", "<GPinX>10.9</GPinX><LayerInd>2</LayerInd>"),
             {"BeginGuide(12)", "SetShapeName(G1)", "SetLayerIndex(1)", "SetLayerIndex(2)",
              "SetGuidePosition(10, 0)"},
             {}},
            {"IdNotANumber",
             guide(" Type='Guide' ID='x12'", "<GPinY Unit='CM'>-1.5</GPinY>"),
             {"BeginGuide(-)", "SetShapeName()", "SetLayerIndex(1)", "SetGuidePosition(0, -150)"},
             {"WARNING: Invalid ID value: must be unsigned integer. Perform next free index.Line: 3"}},
            {"TypeInLowerCase",
             guide(" Type='guide' ID='3'", "<GPinX>1</GPinX>"),
             {},
             {"WARNING: Unknown service type. Will ignore..Line: 3"},
             1},
            {"NoType", guide(""), {}, {"WARNING: Unknown service type. Will ignore..Line: 3"}, 1},
        },
        {"BeginGuide", "SetShapeName", "SetLayerIndex", "SetGuidePosition"});
}

// The progress window follows the guides too, once per 1000 lines.
TEST_F(ReaderTables, GuidesShowTheProgress)
{
    std::string body = "<Pages><Page><Services>";
    for (int i = 0; i < 2500; ++i)
        body += "<ServObj Type='Guide'/>\n";
    Parse(Doc(body + "</Services></Page></Pages>"));
    // Stops here when the reading failed, since the calls of a broken read would say nothing about
    // the progress.
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(builder.Calls({"ShowProgressLine"}),
              (std::vector<std::string>{"ShowProgressLine(1000)", "ShowProgressLine(2000)"}));
    // Showing the progress must not cost a guide, so all of them are counted.
    EXPECT_EQ(builder.Calls({"BeginGuide"}).size(), 2500u);
}

TEST_F(ReaderTables, Layers)
{
    // The attributes need their leading blank here as well. The index is left to each case,
    // because a layer without one is a case of its own.
    const auto layer = [](const std::string& attrs, const std::string& body = "") {
        return "<Layers><Layer" + attrs + ">" + body + "</Layer></Layers>";
    };
    // BeginLayer takes the index, then locked, then visible, and a flag that is missing or
    // unreadable falls back to unlocked and visible. An index below 1 is raised to 1, but one
    // above 9 loses the layer with its name and colour. SetLayerColored comes only when the
    // attribute is given, and an unreadable value then counts as 0. The name is written before the
    // colour in NameAndColour and still arrives after it. In the expected name the n can follow
    // \xE4 directly because it is no hexadecimal digit; a letter from a to f would be taken into
    // the escape.
    Check(
        {
            {"Plain", layer(" IX='2'"), {"BeginLayer(2, 0, 1)"}, {}},
            {"BelowOne", layer(" IX='-3'"), {"BeginLayer(1, 0, 1)"}, {}},
            {"NineIsTheLast", layer(" IX='9'"), {"BeginLayer(9, 0, 1)"}, {}},
            {"TenIsNone",
             layer(" IX='10'", "<LayerName>x</LayerName><Color>1</Color>"),
             {},
             {"WARNING: Invalid layer number. Ignore this layer.Line: 3"}},
            {"NoIndex",
             layer("", "<LayerName>x</LayerName>"),
             {},
             {"WARNING: Layer index not specified. All other information about this layer ignore.Line: 3"}},
            {"Flags", layer(" IX='1' Visible='FALSE' Locked='TRUE'"), {"BeginLayer(1, 1, 0)"}, {}},
            {"Colored", layer(" IX='2' Colored='1'"), {"BeginLayer(2, 0, 1)", "SetLayerColored(1)"}, {}},
            {"BadColored",
             layer(" IX='2' Colored='some'"),
             {"BeginLayer(2, 0, 1)", "SetLayerColored(0)"},
             {"WARNING: Invalid attribute value [Colored]. Used default.Line: 3"}},
            {"BadFlags",
             layer(" IX='1' Visible=' ' Locked='maybe'"),
             {"BeginLayer(1, 0, 1)"},
             {"WARNING: Invalid attribute value [Visible]. Used default.Line: 3",
              "WARNING: Invalid attribute value [Locked]. Used default.Line: 3"}},
            // The name keeps its blanks and comes in the program's code page.
            {"NameAndColour",
             layer(" IX='1'", "<LayerName> Pl&#xE4;ne </LayerName><Color>RGB(1,2,3)</Color>"),
             {"BeginLayer(1, 0, 1)", "SetLayerColor(0x00030201)", "SetLayerName( Pl\xE4ne )"},
             {}},
            {"OnlyColour",
             layer(" IX='1'", "<Color>3</Color>"),
             {"BeginLayer(1, 0, 1)", "SetLayerColor(0x20000003)"},
             {}},
        },
        {"BeginLayer", "SetLayerColored", "SetLayerColor", "SetLayerName"});
}

// An element the format does not know goes with its own subtree; the record
// around it is handed on as if it were not there.
TEST_F(ReaderTables, UnknownElementsInsideRecords)
{
    // Holds a known-looking value and a second element of its own name. The inner one must not end
    // the skipping early, nor cause a warning of its own.
    const std::string kBogus = "<Bogus><X>9</X><Bogus/></Bogus>";
    // A single message that arrives as three entries, one for each of its lines. The closing line
    // number stands on the last entry alone.
    const std::vector<std::string> kWarning = {"WARNING: Error in line 3  (\"/tmp/in.tvx\").",
                                               "Unrecognized tag 'Bogus' found.",
                                               "Is it new file version? Must be 1.x.Line: 3"};
    // The unknown element stands in front of the known cell in some records and behind it in
    // others, so the reader has to find its way back into the record in both cases. In
    // HyperlinkEntry it is the only content, and the empty text shows that the 9 inside it did not
    // slip into the link. The list of calls leaves out what merely opens the records, such as
    // BeginLayer.
    Check(
        {
            {"Transform",
             InShape("<Transform>" + kBogus + "<Width>1</Width></Transform>"),
             {"ApplyTransform(1, -, -, -, -, -, -, -, -)"},
             kWarning,
             1},
            {"Row",
             InShape("<Geometries><Geom><LineTo>" + kBogus + "<Y>2</Y></LineTo></Geom></Geometries>"),
             {"AddLineToRow(-, -, 2)"},
             kWarning,
             1},
            {"Act",
             InShape("<Actions><Act><Menu>m</Menu>" + kBogus + "</Act></Actions>"),
             {"ApplyAction(-, 'm', -, -, -)"},
             kWarning,
             1},
            {"Layer",
             "<Layers><Layer IX='2'>" + kBogus + "<LayerName>L</LayerName></Layer></Layers>",
             {"SetLayerName(L)"},
             kWarning,
             1},
            {"Guide",
             "<Pages><Page><Services><ServObj Type='Guide'>" + kBogus
                 + "<GPinX>3</GPinX></ServObj></Services></Page></Pages>",
             {"SetGuidePosition(3, 0)"},
             kWarning,
             1},
            {"HyperlinkEntry",
             "<HyperLinks><HyperlinkEntry IX='1'>" + kBogus + "</HyperlinkEntry></HyperLinks>",
             {"AddHyperlinkEntry('', 0, -, -)"},
             kWarning,
             1},
        },
        {"ApplyTransform", "AddLineToRow", "ApplyAction", "SetLayerName", "SetGuidePosition",
         "AddHyperlinkEntry"});
}

// A resource is begun with its ID and kind before its content is decoded. Broken content therefore
// leaves a begun resource without data, while a wrong type prevents the beginning itself.
TEST_F(ReaderTables, Resources)
{
    // Each call makes a complete Resources group, so a case that joins two of them also reads two
    // groups in one document.
    const auto res = [](const std::string& attrs, const std::string& body) {
        return "<Resources><ResData" + attrs + ">" + body + "</ResData></Resources>";
    };
    // The kinds are numbered 1 for a raster, 2 for a metafile, 3 for PICT and 4 for a vector
    // picture, and a missing ID stays a dash. The raster's two base64 lines are joined across
    // their blanks, QUJD giving ABC and REVG giving DEF. Missing or invalid raster data is warned
    // about, but an empty metafile is passed over in silence. The type has to match in its case.
    // The warning repeats the text that was given, or says (unknown) when there was none.
    Check(
        {
            {"Raster",
             res(" ID='1' Type='RasterPicture'", "<Raster Format='DIB'>\n  QUJD\n  REVG\n</Raster>"),
             {"BeginResource(1, 1)", "SetRasterResource(ABCDEF)"},
             {}},
            {"Metafile",
             res(" Type='VectorPictureMF'", "<EnhMetaFile>RU1G</EnhMetaFile>"),
             {"BeginResource(-, 2)", "SetMetafileResource(EMF)"},
             {}},
            {"OtherVectorKinds",
             res(" ID='3' Type='VectorPicturePICT'", "<PICT>abc</PICT>")
                 + res(" ID='4' Type='VectorPicture'", "<VectorObj/>"),
             {"BeginResource(3, 3)", "BeginResource(4, 4)"},
             {}},
            {"EmptyRaster",
             res(" ID='1' Type='RasterPicture'", "<Raster/>"),
             {"BeginResource(1, 1)"},
             {"WARNING: Can't create bitmap source (data missing or invalid).Line: 3"}},
            {"BadRaster",
             res(" ID='1' Type='RasterPicture'", "<Raster>QU*D</Raster>"),
             {"BeginResource(1, 1)"},
             {"WARNING: Can't create bitmap source (data missing or invalid).Line: 3"}},
            {"EmptyMetafileIsSilent",
             res(" Type='VectorPictureMF'", "<EnhMetaFile/>"),
             {"BeginResource(-, 2)"},
             {}},
            {"TypeInTheWrongCase",
             res(" ID='1' Type='rasterpicture'", "<Raster>QUJD</Raster>"),
             {},
             {"WARNING: Invalid resource type: rasterpicture.Line: 3"},
             1},
            {"NoType",
             res(" ID='1'", "<Raster>QUJD</Raster>"),
             {},
             {"WARNING: Invalid resource type: (unknown).Line: 3"},
             1},
        },
        {"BeginResource", "SetRasterResource", "SetMetafileResource"});
}

}  // namespace
}  // namespace xmltest
