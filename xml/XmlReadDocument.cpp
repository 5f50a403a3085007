// The document element, its properties and settings, and the style elements
// that serve both the document's defaults and a shape's own styles (the
// builder's section says which).
#include <string_view>

#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlLog.h"
#include "xml/XmlTagDictionary.h"
#include "xml/XmlText.h"

namespace {

using T = XmlTag;

// The records of this family and their slots.
constexpr int kLineSlots = 6;  // LinePattern, LineWeight, LineColor, LineBegin, LineEnd, LineEndSize
constexpr int kFillSlots = 3;  // Color, Pattern, PatColor
// Each count must be above the highest slot its end handler reads: c[8] in ParagraphEnd, c[7] in
// CharacterEnd and c[5] in TextBlockEnd.
constexpr int kParagraphSlots = 9;
constexpr int kCharacterSlots = 8;
constexpr int kTextBlockSlots = 6;

// The records whose slots 0 to 5 are a line's: the document's defaults and
// a shape's line properties.
constexpr std::initializer_list<XmlTag> kLineOwners = {T::DefaultSettings, T::LineProperties};

void DocumentStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    // The log is started before the version and template checks, which may both warn.
    reader.Log().Start(CXMLLog::kLogName);
    const char* pszVersion = attrs.Find("Version");
    // The version is compared as text, and any value other than "101" gives the warning. A missing
    // attribute gives none, and loading goes on in both cases.
    if (pszVersion && std::string_view(pszVersion) != "101")
        reader.LogWarningById(IDS_XML_NEWER_VERSION);
    if (const char* pszTemplate = attrs.Find("Template")) {
        if (!reader.Builder().CreateDocumentFromFile(FromXmlText(pszTemplate)))
            reader.LogWarningById(IDS_XML_NO_TEMPLATE);
    } else {
        reader.Builder().CreateNewDocument();
    }
}

void DocumentEnd(CXMLReader& reader, XmlTag)
{
    reader.Builder().EndDocument();
    reader.Log().Finish();
    // The number of lines is known only here, where the current line is that of the document's
    // end.
    reader.SetTotalLines(reader.CurrentLine());
}

void DocumentPropertiesStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.Builder().SetSection(1);
}

CString LoadedText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

// The document's property texts: an empty element sets nothing.
void PropertyTextEnd(CXMLReader& reader, XmlTag tag)
{
    if (reader.CharData().empty())
        return;
    const CString text = DecodeElementText(reader.CharData());
    CXMLBuilder& builder = reader.Builder();
    switch (tag) {
    case T::Title:
        builder.SetTitle(text);
        // The log gets the element's text as read, not the decoded title. The CString from
        // LoadedText is a temporary that lives to the end of the whole statement, so the pointer
        // taken from it stays valid while the line is written.
        reader.Log() << static_cast<const char*>(LoadedText(IDS_XML_LOG_TITLE)) << reader.CharData().c_str()
                     << "...\n";
        break;
    case T::Subject:
        builder.SetSubject(text);
        break;
    case T::Author:
        builder.SetAuthor(text);
        break;
    case T::Company:
        builder.SetCompany(text);
        break;
    default:
        // A note: the document's among its properties, else a shape's or
        // a guide's.
        if (reader.Parent() == T::DocumentProperties)
            builder.SetDesc(text);
        else
            builder.SetShapeDesc(text);
        break;
    }
}

// The numbers of the settings: an empty element is reported.
void NumberEnd(CXMLReader& reader, XmlTag tag)
{
    // Without a number the builder is not called, so the setting keeps its value.
    const auto text = NumberText(reader, tag);
    if (!text)
        return;
    CXMLBuilder& builder = reader.Builder();
    switch (tag) {
    case T::PageSizeType:
        builder.SetPageSizeType(ReadInt(*text));
        break;
    case T::UndoDepth:
        builder.SetUndoDepth(ReadInt(*text));
        break;
    // Of the three tags registered with this handler, only SnapSettings gets here. It is also the
    // one read as a real.
    default:
        builder.SetSnapSettings(ReadReal(*text));
        break;
    }
}

// The page's size: the "Str" attribute goes on before the number is known;
// the number is written as a double.
void PageSizeStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    if (tag == T::PageWidth)
        reader.Builder().ParsePageWidth(attrs.Get("Str"));
    else
        reader.Builder().ParsePageHeight(attrs.Get("Str"));
}

void PageSizeEnd(CXMLReader& reader, XmlTag tag)
{
    // An empty element sets no number; what the start handler passed on from "Str" stands.
    if (reader.CharData().empty())
        return;
    const double dValue = ReadReal(reader.CharData());
    if (tag == T::PageWidth)
        reader.Builder().SetPageWidth(dValue);
    else
        reader.Builder().SetPageHeight(dValue);
}

void PageOrientationEnd(CXMLReader& reader, XmlTag)
{
    // Text that is no boolean leaves the orientation unchanged, with no warning.
    if (const auto value = ParseBoolText(reader.CharData()))
        reader.Builder().SetPageOrientation(*value);
}

void UnitsEnd(CXMLReader& reader, XmlTag)
{
    // The position in this table is the unit's number for the builder: "Yard" is 0, "Inch" 4 and
    // "Mm" 8. Reordering or inserting a name would change the meaning of existing files' units.
    static constexpr std::string_view kUnits[] = {
        "Yard", "Foot", "FootInch", "FootFractInch", "Inch",   "FractInch", "Meter",
        "Cm",   "Mm",   "Km",       "Mile",          "Degree", "Point",     "Radian"};
    const std::string& text = reader.CharData();
    if (text.empty())
        return;
    for (int n = 0; n < static_cast<int>(std::size(kUnits)); ++n) {
        // The match is exact, so a different case or a stray blank counts as an unknown unit.
        if (text == kUnits[n]) {
            reader.Builder().SetUnits(n);
            return;
        }
    }
    // Reached only by a text that matched no name; the builder's units stay as they were.
    reader.LogWarning("Invalid units is in use");
}

// The scale goes to the builder once, at its end, with its attributes kept
// from the start.
void ScaleStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    reader.State().scaleType = attrs.Get("Type");
    reader.State().scaleCustom = attrs.Get("Custom");
}

void ScaleEnd(CXMLReader& reader, XmlTag tag)
{
    XmlRealCell value;
    if (const auto text = NumberText(reader, tag)) {
        // The flag lets the builder tell a scale of 0 from an element without a number.
        value.given = true;
        value.value = ReadReal(*text);
    }
    XmlElementState& state = reader.State();
    // Called even without a number, so that the type and custom attributes still reach the
    // builder.
    reader.Builder().SetScale(value, state.scaleType, state.scaleCustom);
    // Cleared once used, so the state holds no scale attributes after the element.
    state.scaleType.reset();
    state.scaleCustom.reset();
}

// A record for the children, opened at the start and closed at the end.
template <XmlTag Owner, int Slots>
void RecordStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    // The owner and the slot count are template arguments because a registered handler has no
    // other place to carry them. The tag passed in is not used, so Owner has to be the tag under
    // which the end handler looks the record up.
    reader.OpenRecord(Owner, Slots);
}

void DefaultSettingsEnd(CXMLReader& reader, XmlTag)
{
    // The line ends of the defaults go on with the pen's values.
    if (const CXMLRecord* pRecord = reader.RecordOf(T::DefaultSettings)) {
        const auto& c = pRecord->cells;
        reader.Builder().ApplyLineProperties(c[0].AsInt(), c[1].AsInt(), c[2].AsInt(), c[3].AsInt(),
                                             c[4].AsInt(), c[5].AsInt());
    }
    // Closing stands outside the test, so it happens on every path and pairs with the OpenRecord
    // of the start.
    reader.CloseRecord();
}

// "LinePen" has no record of its own: its values lie in slots 0 to 2 of the enclosing owner. So
// the handler reads that record and leaves it open, for the owner still needs it at its own end.
void LinePenEnd(CXMLReader& reader, XmlTag)
{
    for (const XmlTag owner : kLineOwners) {
        if (const CXMLRecord* pRecord = reader.RecordOf(owner)) {
            const auto& c = pRecord->cells;
            reader.Builder().ApplyLinePen(c[0].AsInt(), c[1].AsInt(), c[2].AsInt());
            // The first owner with a record takes the pen, so it is applied once.
            return;
        }
    }
}

int LineEndSlot(XmlTag tag)
{
    // The line end elements follow the pen in the owner's record: LineBegin is slot 3, LineEnd
    // slot 4, and LineEndSize, the only other tag registered with these handlers, slot 5.
    return tag == T::LineBegin ? 3 : tag == T::LineEnd ? 4 : 5;
}

void LineEndStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    // The attributes go to the same slot that LineEndEnd later gives its number, since both ask
    // LineEndSlot.
    CellStart(reader, attrs, kLineOwners, LineEndSlot(tag));
}

void LineEndEnd(CXMLReader& reader, XmlTag tag)
{
    const auto text = NumberText(reader, tag);
    CXMLCell* pCell = reader.Slot(kLineOwners, LineEndSlot(tag));
    // The slot is null when no line owner is there to take the value, and the number is then
    // dropped. An element without a number leaves nValue alone.
    if (text && pCell)
        pCell->nValue = ReadInt(*text);
}

void FillEnd(CXMLReader& reader, XmlTag tag)
{
    if (const CXMLRecord* pRecord = reader.RecordOf(tag)) {
        const auto& c = pRecord->cells;
        // The builder takes the slots backwards: pattern colour (2), pattern (1), colour (0).
        // Passing them in slot order would swap the two colours.
        if (tag == T::Fill)
            reader.Builder().ApplyFill(c[2].AsInt(), c[1].AsInt(), c[0].AsInt());
        else
            reader.Builder().ApplyShadow(c[2].AsInt(), c[1].AsInt(), c[0].AsInt());
    }
    reader.CloseRecord();
}

void ParagraphStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    reader.OpenRecord(T::Paragraph, kParagraphSlots);
    // The run is advanced at the start tag, while the properties follow in ParagraphEnd, once the
    // children have filled the slots. Without "CharCount" there is no advance.
    if (const char* pszCount = attrs.Find("CharCount"))
        reader.Builder().AdvanceParagraphRun(ReadInt(pszCount));
}

void ParagraphEnd(CXMLReader& reader, XmlTag)
{
    if (const CXMLRecord* pRecord = reader.RecordOf(T::Paragraph)) {
        const auto& c = pRecord->cells;
        // Slots 0 and 7 are whole numbers, 1 to 6 reals and 8 a text. The accessor must suit what
        // the child element stored.
        reader.Builder().ApplyParagraph(c[0].AsInt(), c[1].AsReal(), c[2].AsReal(), c[3].AsReal(),
                                        c[4].AsReal(), c[5].AsReal(), c[6].AsReal(), c[7].AsInt(),
                                        c[8].AsText());
    }
    reader.CloseRecord();
}

void CharacterStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    reader.OpenRecord(T::Character, kCharacterSlots);
    // The same order as for a paragraph: first the run is advanced, then CharacterEnd applies the
    // values.
    if (const char* pszCount = attrs.Find("CharCount"))
        reader.Builder().AdvanceCharacterRun(ReadInt(pszCount));
}

void CharacterEnd(CXMLReader& reader, XmlTag)
{
    if (const CXMLRecord* pRecord = reader.RecordOf(T::Character)) {
        const auto& c = pRecord->cells;
        // The first three slots are passed in reverse, 2, 1, 0, and the rest in order; only slot 6
        // is a real.
        reader.Builder().ApplyCharacter(c[2].AsInt(), c[1].AsInt(), c[0].AsInt(), c[3].AsInt(), c[4].AsInt(),
                                        c[5].AsInt(), c[6].AsReal(), c[7].AsInt());
    }
    reader.CloseRecord();
}

void TextBlockEnd(CXMLReader& reader, XmlTag)
{
    if (const CXMLRecord* pRecord = reader.RecordOf(T::TextBlock)) {
        const auto& c = pRecord->cells;
        // Slots 0 and 3 are read with AsTruncatedInt, not with the AsInt used for the other
        // records here.
        reader.Builder().ApplyTextBlock(c[0].AsTruncatedInt(), c[1].AsReal(), c[2].AsReal(),
                                        c[3].AsTruncatedInt(), c[4].AsReal(), c[5].AsReal());
    }
    reader.CloseRecord();
}

}  // namespace

void RegisterDocumentElements(CTagDictionary& tags)
{
    tags.Register(T::TavolenDocument, DocumentStart, DocumentEnd);
    tags.Register(T::DocumentProperties, DocumentPropertiesStart, LeaveElement);
    for (const XmlTag tag : {T::Title, T::Subject, T::Author, T::Company, T::Desc})
        tags.Register(tag, PlainStart, PropertyTextEnd);
    // These four open no record. Three only enclose other elements, while "LinePen" has work to do
    // at its end.
    for (const XmlTag tag : {T::PageSettings, T::DocumentSettings, T::GlueSettings, T::LinePen})
        tags.Register(tag, PlainStart, tag == T::LinePen ? LinePenEnd : LeaveElement);
    for (const XmlTag tag : {T::PageSizeType, T::UndoDepth, T::SnapSettings})
        tags.Register(tag, PlainStart, NumberEnd);
    tags.Register(T::PageWidth, PageSizeStart, PageSizeEnd);
    tags.Register(T::PageHeight, PageSizeStart, PageSizeEnd);
    tags.Register(T::PageOrientation, PlainStart, PageOrientationEnd);
    tags.Register(T::Units, PlainStart, UnitsEnd);
    tags.Register(T::Scale, ScaleStart, ScaleEnd);
    tags.Register(T::DefaultSettings, RecordStart<T::DefaultSettings, kLineSlots>, DefaultSettingsEnd);
    // One pair of handlers serves all three; the tag alone picks the slot.
    for (const XmlTag tag : {T::LineBegin, T::LineEnd, T::LineEndSize})
        tags.Register(tag, LineEndStart, LineEndEnd);
    // FillEnd looks its record up by its own tag, so the Owner argument and the registered tag
    // must be the same here and for "Shadow".
    tags.Register(T::Fill, RecordStart<T::Fill, kFillSlots>, FillEnd);
    tags.Register(T::Shadow, RecordStart<T::Shadow, kFillSlots>, FillEnd);
    tags.Register(T::Paragraph, ParagraphStart, ParagraphEnd);
    tags.Register(T::Character, CharacterStart, CharacterEnd);
    tags.Register(T::TextBlock, RecordStart<T::TextBlock, kTextBlockSlots>, TextBlockEnd);
}
