// The drawing's settings record: fonts, page set-up, scale, document
// properties, layers, palette, default formats, display switches and the
// undo depth, in the form of native files and in the class library's form.
// A field a file's version lacks keeps the drawing's value.
#include "document/Drawing.h"

#include <cstdint>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

namespace {

// The versions from which the native form has each field or layout.
constexpr int kPaletteFormatFromVersion = 3;   // before: COLORREF ints whatever the header says
constexpr int kFontMapFromVersion = 17;        // before: a list of faces without ids
constexpr int kLineFillFromVersion = 9;        // the default line, fill and shadow
constexpr int kTextFormatsFromVersion = 10;    // the default character, paragraph and block formats
constexpr int kSwitchesFromVersion = 13;       // the guides and connection-point switches
constexpr int kFillColorCellFromVersion = 20;  // before: the fill colour as one byte
constexpr int kNewAlignmentFromVersion = 23;   // before: alignments coded 1, 2, 4
constexpr int kCharCellsFromVersion = 29;      // before: the character values without Size
constexpr int kUndoDepthFromVersion = 34;
// The class library's form has every field whatever its version, but the
// undo depth.
constexpr int kPresentLayout = 1 << 30;

// The palette's colour format 0: one COLORREF per entry.
constexpr int kColorFormatRef = 0;
// The connection-point switches: the native byte keeps only bit 0, the
// class library's int also the mode in bit 1.
constexpr int32_t kShowConnectionPointsBit = 0x1;
constexpr int32_t kConnectionPointModeBit = 0x2;

// The fewest bytes a face of the old list takes, and the most faces a list
// may hold.
constexpr uint64_t kMinFaceBytes = 4 + 1;
constexpr int32_t kMaxOldFonts = 0x10000;

// The two archives' primitives under one set of names, each storing or
// loading in the archive's direction.
void Field(CArchiveEx& ar, int32_t& n)
{
    if (ar.IsStoring())
        ar.WriteInt(n);
    else
        n = ar.ReadInt();
}
void Field(CArchive& ar, int32_t& n)
{
    if (ar.IsStoring())
        ar << static_cast<int>(n);
    else
        ar >> n;
}
void Field(CArchiveEx& ar, BYTE& by)
{
    if (ar.IsStoring())
        ar.WriteByte(by);
    else
        by = ar.ReadByte();
}
void Field(CArchive& ar, BYTE& by)
{
    if (ar.IsStoring())
        ar << by;
    else
        ar >> by;
}
void Field(CArchiveEx& ar, double& d)
{
    if (ar.IsStoring())
        ar.WriteDouble(d);
    else
        d = ar.ReadDouble();
}
void Field(CArchive& ar, double& d)
{
    if (ar.IsStoring())
        ar << d;
    else
        ar >> d;
}
void Field(CArchiveEx& ar, CString& str)
{
    if (ar.IsStoring())
        ArchiveWriteString(ar, str);
    else
        ArchiveReadString(ar, str);
}
void Field(CArchive& ar, CString& str)
{
    if (ar.IsStoring())
        ar << str;
    else
        ar >> str;
}
void Field(CArchiveEx& ar, CCell& cell)
{
    cell.SerializeEx(ar);
}
void Field(CArchive& ar, CCell& cell)
{
    cell.Serialize(ar);
}
// A COLORREF kept in an int field.
template <typename Archive>
void ColorField(Archive& ar, COLORREF& color)
{
    int32_t n = static_cast<int32_t>(color);
    Field(ar, n);
    color = static_cast<COLORREF>(n);
}
// An int member behind an accessor pair.
template <typename Archive, typename Get, typename Set>
void IntField(Archive& ar, Get get, Set set)
{
    int32_t n = get();
    Field(ar, n);
    if (ar.IsLoading())
        set(n);
}

// An alignment of the old coding (1, 2, 4) in the new one (0, 1, 2); a
// locked cell is converted too. Other values stay.
void ConvertOldAlignment(CByteCell& cell)
{
    switch (cell.GetValue()) {
    case 1:
        cell.SetResult(0.0);
        break;
    case 2:
        cell.SetResult(1.0);
        break;
    case 4:
        cell.SetResult(2.0);
        break;
    default:
        break;
    }
}

// The fill, shadow and line defaults (fields 23 to 34). Files of versions
// 9 to 19 keep the fill colour as a byte, the others as a cell record.
template <typename Archive>
void SerializeLineAndFill(Archive& ar, int nVersion, CFillRecord& fill, CLineFormat& line)
{
    Field(ar, fill.FillPatColor);
    if (nVersion >= kFillColorCellFromVersion) {
        Field(ar, fill.FillColor);
    } else {
        BYTE nColor = fill.FillColor.GetValue();
        Field(ar, nColor);
        if (ar.IsLoading())
            fill.FillColor.SetValue(nColor);
    }
    Field(ar, fill.FillPattern);
    Field(ar, fill.ShadowPatColor);
    Field(ar, fill.ShadowColor);
    Field(ar, fill.ShadowPattern);
    Field(ar, line.LinePattern);
    Field(ar, line.LineWeight);
    Field(ar, line.LineColor);
    Field(ar, line.LineBegin);
    Field(ar, line.LineEnd);
    Field(ar, line.LineEndSize);
}

// The six character cells, in the record's order.
template <typename Archive>
void SerializeCharacterCells(Archive& ar, CCharacterRun& run)
{
    for (CCell* pCell : {static_cast<CCell*>(&run.Font), static_cast<CCell*>(&run.Color),
                         static_cast<CCell*>(&run.CharStyle), static_cast<CCell*>(&run.CharAttr),
                         static_cast<CCell*>(&run.CharReserved), static_cast<CCell*>(&run.Size)})
        Field(ar, *pCell);
}

// The paragraph's seven cells, then the text block's six.
template <typename Archive>
void SerializeParagraphAndBlock(Archive& ar, CParagraphRun& paragraph, CTextBlockFormat& block)
{
    for (CCell* pCell :
         {static_cast<CCell*>(&paragraph.LeftInd), static_cast<CCell*>(&paragraph.RightInd),
          static_cast<CCell*>(&paragraph.FirstInd), static_cast<CCell*>(&paragraph.HAlign),
          static_cast<CCell*>(&paragraph.SpacingBefore), static_cast<CCell*>(&paragraph.SpacingAfter),
          static_cast<CCell*>(&paragraph.SpacingBetween)})
        Field(ar, *pCell);
    for (CCell* pCell : {static_cast<CCell*>(&block.VerticalAlign), static_cast<CCell*>(&block.TopMargin),
                         static_cast<CCell*>(&block.BottomMargin), static_cast<CCell*>(&block.LeftMargin),
                         static_cast<CCell*>(&block.RightMargin), static_cast<CCell*>(&block.TextBkgnd)})
        Field(ar, *pCell);
}

// The character format of versions 10 to 28: the Font value as an int, then
// the four byte values; Size is not stored.
void SerializeOldCharacter(CArchiveEx& ar, CCharacterRun& run)
{
    if (ar.IsStoring()) {
        ar.WriteInt(run.Font.GetValue());
        for (CByteCell* pCell : {&run.Color, &run.CharStyle, &run.CharAttr, &run.CharReserved})
            ar.WriteByte(pCell->GetValue());
        return;
    }
    run.Font.SetValue(ar.ReadInt());
    for (CByteCell* pCell : {&run.Color, &run.CharStyle, &run.CharAttr, &run.CharReserved})
        pCell->SetValue(ar.ReadByte());
}

// The face list of versions 16 and lower, without ids; loading appends.
void SerializeOldFontList(CArchiveEx& ar, std::vector<CFontFace>& fonts)
{
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<int32_t>(fonts.size()));
        for (CFontFace& face : fonts)
            face.Serialize(ar);
        return;
    }
    const int32_t nCount = ar.ReadInt();
    if (nCount < 0 || nCount > kMaxOldFonts
        || static_cast<uint64_t>(nCount) * kMinFaceBytes > ar.GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
    for (int32_t i = 0; i < nCount; ++i) {
        CFontFace face;
        face.Serialize(ar);
        fonts.push_back(face);
    }
}

}  // namespace

// Fields 2 to 21: page set-up, scale, snap distance, properties, paper,
// active layer and the nine layers. Both forms share them.
template <typename Archive>
void CDrawing::SerializePageFields(Archive& ar)
{
    Field(ar, m_PageOrientation);
    Field(ar, m_ShadowOffsetY);
    Field(ar, m_ShadowOffsetX);
    Field(ar, m_ScaleLeft);
    Field(ar, m_ScaleRight);
    double dScale = m_Scale.GetValue();
    Field(ar, dScale);
    if (ar.IsLoading())
        m_Scale.SetValue(dScale);
    Field(ar, m_SnapSensitive);
    Field(ar, m_Author);
    Field(ar, m_ScaleIndex);
    Field(ar, m_CasePageSize);
    Field(ar, m_Company);
    Field(ar, m_Desc);
    Field(ar, m_Subject);
    Field(ar, m_Title);
    Field(ar, m_PageSizeType);
    Field(ar, m_ScaleType);
    Field(ar, m_PageWidth);
    Field(ar, m_PageHeight);
    Field(ar, m_ActiveLayer);
    for (CLayer& layer : m_Layers) {
        Field(ar, layer.Visible);
        Field(ar, layer.Locked);
        Field(ar, layer.LayerName);
        Field(ar, layer.Colored);
        ColorField(ar, layer.Color);
    }
}

void CDrawing::SerializeSettings(CArchiveEx& ar, int nVersion, CFontTable& fontMap, int nColorFormat)
{
    if (nVersion >= kFontMapFromVersion)
        fontMap.Serialize(ar);
    else
        SerializeOldFontList(ar, m_Fonts);

    SerializePageFields(ar);

    if (nColorFormat == kColorFormatRef || nVersion < kPaletteFormatFromVersion) {
        for (COLORREF& color : m_Palette)
            ColorField(ar, color);
    } else {
        // Red, green and blue in three ints, of which only the low bytes
        // count.
        for (COLORREF& color : m_Palette) {
            int32_t rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
            for (int32_t& n : rgb)
                Field(ar, n);
            color = RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
        }
    }

    if (nVersion >= kLineFillFromVersion)
        SerializeLineAndFill(ar, nVersion, m_DefaultFill, m_DefaultLine);
    if (nVersion >= kTextFormatsFromVersion) {
        if (nVersion >= kCharCellsFromVersion)
            SerializeCharacterCells(ar, m_DefaultCharacter);
        else
            SerializeOldCharacter(ar, m_DefaultCharacter);
    }
    if (nVersion >= kSwitchesFromVersion) {
        BYTE nGuides = static_cast<BYTE>(m_ShowGuides);
        Field(ar, nGuides);
        // The byte keeps whether connection points show; the mode is not
        // stored and reads as 0.
        BYTE nPoints = m_ShowConnectionPoints != 0 ? kShowConnectionPointsBit : 0;
        Field(ar, nPoints);
        if (ar.IsLoading()) {
            m_ShowGuides = nGuides;
            m_ShowConnectionPoints = nPoints & kShowConnectionPointsBit;
            m_ConnectionPointMode = 0;
        }
    }
    if (nVersion >= kUndoDepthFromVersion) {
        // The history clamps a stored depth to what it allows.
        IntField(
            ar, [&] { return m_UndoHistory.GetMaxDepth(); },
            [&](int32_t n) { m_UndoHistory.SetMaxDepth(n); });
    }
    if (nVersion >= kTextFormatsFromVersion) {
        SerializeParagraphAndBlock(ar, m_DefaultParagraph, m_DefaultTextBlock);
        // Storing an older version writes the cells as they are: that path
        // only makes fixtures of old files.
        if (ar.IsLoading() && nVersion < kNewAlignmentFromVersion) {
            ConvertOldAlignment(m_DefaultTextBlock.VerticalAlign);
            ConvertOldAlignment(m_DefaultParagraph.HAlign);
        }
    }
}

void CDrawing::Serialize(CArchive& ar, int nVersion, CFontTable& fontMap)
{
    fontMap.SerializeNative(ar);
    SerializePageFields(ar);
    for (COLORREF& color : m_Palette)
        ColorField(ar, color);
    SerializeLineAndFill(ar, kPresentLayout, m_DefaultFill, m_DefaultLine);
    Field(ar, m_ShowGuides);
    int32_t nFlags = (m_ShowConnectionPoints != 0 ? kShowConnectionPointsBit : 0)
        | (m_ConnectionPointMode != 0 ? kConnectionPointModeBit : 0);
    Field(ar, nFlags);
    if (ar.IsLoading()) {
        m_ShowConnectionPoints = nFlags & kShowConnectionPointsBit;
        m_ConnectionPointMode = (nFlags & kConnectionPointModeBit) != 0 ? 1 : 0;
    }
    // Always written, read only from version 34: a stream that carries it
    // must say so in its header.
    if (ar.IsStoring() || nVersion >= kUndoDepthFromVersion) {
        IntField(
            ar, [&] { return m_UndoHistory.GetMaxDepth(); },
            [&](int32_t n) { m_UndoHistory.SetMaxDepth(n); });
    }
    SerializeCharacterCells(ar, m_DefaultCharacter);
    SerializeParagraphAndBlock(ar, m_DefaultParagraph, m_DefaultTextBlock);
}
