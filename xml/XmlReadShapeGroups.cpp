// A shape's property groups: its line properties and locks (records handed
// on whole), the fill, text and action containers, its picture's resource
// and the begin point's cells.
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlRecords.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

void LinePropertiesEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        const auto& c = record.cells;
        reader.Builder().ApplyLineProperties(c[0].AsInt(), c[1].AsInt(), c[2].AsInt(), c[3].AsInt(),
                                             c[4].AsInt(), c[5].AsInt());
    });
}

void ProtectionEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        reader.Builder().ApplyProtection(Cells<13>(record, &CXMLCell::AsInt));
    });
}

void TextStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.Builder().BeginText();
}

void TextEnd(CXMLReader& reader, XmlTag)
{
    reader.Builder().EndText();
}

void PictureStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    if (const char* pszId = attrs.Find("ResID")) {
        reader.Builder().SetPictureResource(ReadInt(pszId));
        return;
    }
    reader.LogWarningById(IDS_XML_NO_RESOURCE_ID);
    reader.SkipSubtree();
}

}  // namespace

void RegisterShapeGroupElements(CTagDictionary& tags)
{
    tags.Register(T::LineProperties, RecordStart<6>, LinePropertiesEnd);
    tags.Register(T::Protection, RecordStart<13>, ProtectionEnd);
    tags.Register(T::FillFormat, PlainStart, LeaveElement);
    tags.Register(T::Actions, PlainStart, LeaveElement);
    tags.Register(T::Text, TextStart, TextEnd);
    tags.Register(T::Picture, PictureStart, LeaveElement);
    RegisterCellElements(tags, {T::BeginX, T::BeginY});
    // Known names that no container allows: wherever they stand they are
    // skipped as misplaced.
    tags.Register(T::Remarks, PlainStart, LeaveElement);
    tags.Register(T::DataShortcut, PlainStart, LeaveElement);
}
