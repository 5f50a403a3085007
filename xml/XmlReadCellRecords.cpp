// A shape's placement and behaviour: the records of "Transform",
// "EndPoints", "ConnectInfo" and "Misc", filled by their cell elements and
// handed on whole at their end.
#include <array>

#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlRecords.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

void TransformEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        // All nine slots are read as reals and passed on in slot order in one call, so the builder
        // gets the placement whole. The 9 has to agree with RecordStart<9> in the registration.
        reader.Builder().ApplyTransform(Cells<9>(record, &CXMLCell::AsReal));
    });
}

void EndPointsEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        const auto& c = record.cells;
        // The four values are told apart by slot number alone; a change in the order of the slots
        // has to be made here too.
        reader.Builder().ApplyEndPoints(c[0].AsReal(), c[1].AsReal(), c[2].AsReal(), c[3].AsReal());
    });
}

void ConnectInfoEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        const auto& c = record.cells;
        reader.Builder().ApplyConnectInfo(c[0].AsInt(), c[1].AsInt(), c[2].AsInt(), c[3].AsInt());
    });
}

void MiscStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    // Six slots, the number that MiscEnd reads with Cells<6>.
    reader.OpenRecord(tag, 6);
    // The mind-map role of the shape, so that a map comes back as a map.
    const char* pszRole = attrs.Find("Role");
    // Assigned in both cases, so a "Misc" without the attribute does not inherit the role of an
    // earlier shape.
    reader.State().miscRole = pszRole ? std::optional<int>(ReadInt(pszRole)) : std::nullopt;
}

void MiscEnd(CXMLReader& reader, XmlTag tag)
{
    // The role is an attribute and has no slot in the record. End handlers receive no attributes,
    // so it travels from MiscStart through the reader's state.
    const std::optional<int> role = reader.State().miscRole;
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        reader.Builder().ApplyMisc(Cells<6>(record, &CXMLCell::AsInt), role);
    });
}

}  // namespace

void RegisterCellRecordElements(CTagDictionary& tags)
{
    // The template argument is the number of slots opened at the start tag. It must cover the
    // highest index the end handler beside it reads, such as c[3] for the two records of four.
    tags.Register(T::Transform, RecordStart<9>, TransformEnd);
    tags.Register(T::EndPoints, RecordStart<4>, EndPointsEnd);
    tags.Register(T::ConnectInfo, RecordStart<4>, ConnectInfoEnd);
    tags.Register(T::Misc, MiscStart, MiscEnd);
    RegisterCellElements(tags,
                         {T::LocPinX, T::GPinY, T::FlipY, T::EndX, T::EndY, T::ConnectBegin, T::ConnectEnd,
                          T::ConnectTypeBegin, T::ConnectTypeEnd, T::ShowShapeHandles, T::ShowControlHandles,
                          T::ShowAlignBox, T::ShowText, T::NonPrinting, T::ResizeBehaviour});
}
