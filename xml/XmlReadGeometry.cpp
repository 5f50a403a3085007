// A path shape's outline: "Geometries" with one "Geom" per section, each
// with its two flags and its rows. A connector has no geometry of its own.
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlRecords.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

// "IX" as atoi reads it; absent when the attribute is.
std::optional<int> IndexOf(const XmlAttributes& attrs)
{
    const char* pszIndex = attrs.Find("IX");
    // Absence is kept apart from an index of 0, and the builder is handed that difference.
    return pszIndex ? std::optional<int>(ReadInt(pszIndex)) : std::nullopt;
}

void GeometriesStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    if (reader.State().bSmartConnector) {
        reader.LogWarningById(IDS_XML_CONNECTOR_GEOMETRY);
        // Skipping the whole subtree keeps the sections and rows inside from reaching the builder;
        // the user gets one warning for all of them.
        reader.SkipSubtree();
    }
}

void GeomStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    // The section is begun at the start tag because its rows are added while its children are
    // read. Its two flags follow in GeomEnd, after the rows.
    reader.Builder().BeginGeometry(IndexOf(attrs));
    reader.OpenRecord(tag, 2);
}

void GeomEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        reader.Builder().ApplyGeometryFlags(record.cells[0].AsInt(), record.cells[1].AsInt());
    });
}

// The number of slots a row needs for its end handler: 2 for X and Y alone, 4 with A and B, 6 with
// C and D. RowEnd reads up to c[3] for an arc and six cells for an ellipse, so a smaller count
// would leave it short.
int RowSlots(XmlTag tag)
{
    switch (tag) {
    case T::ArcTo:
    case T::SplineStart:
        return 4;
    // A knot carries its outgoing handle in C and D beside its incoming one.
    case T::EllipseTo:
    case T::SplineKnot:
        return 6;
    default:
        return 2;
    }
}

}  // namespace

// RowStart and RowEnd stand outside the unnamed namespace, so they can be registered from other
// source files.
void RowStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    reader.OpenRecord(tag, RowSlots(tag));
    // Kept for RowEnd, which sees no attributes. A row without "IX" clears the index of the row
    // before it.
    reader.State().rowIndex = IndexOf(attrs);
}

void RowEnd(CXMLReader& reader, XmlTag tag)
{
    const std::optional<int> index = reader.State().rowIndex;
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        CXMLBuilder& builder = reader.Builder();
        const auto& c = record.cells;
        // These starting values make a tag without a case do nothing: no row is added and no
        // warning is logged.
        bool bBuilt = true;
        UINT nWarning = 0;
        switch (tag) {
        case T::Start:
            bBuilt = builder.AddStartRow(index, c[0].AsReal(), c[1].AsReal());
            nWarning = IDS_XML_NO_START_SEGMENT;
            break;
        case T::LineTo:
            bBuilt = builder.AddLineToRow(index, c[0].AsReal(), c[1].AsReal());
            nWarning = IDS_XML_NO_LINE_SEGMENT;
            break;
        case T::ArcTo:
            bBuilt = builder.AddArcToRow(index, c[0].AsReal(), c[1].AsReal(), c[2].AsReal(), c[3].AsReal());
            nWarning = IDS_XML_NO_ARC_SEGMENT;
            break;
        case T::EllipseTo:
            bBuilt = builder.AddEllipseToRow(index, Cells<6>(record, &CXMLCell::AsReal));
            nWarning = IDS_XML_NO_ELLIPSE_SEGMENT;
            break;
        case T::SplineStart:
            bBuilt = builder.AddSplineStartRow(index, Cells<4>(record, &CXMLCell::AsReal));
            nWarning = IDS_XML_NO_SPLINE_SEGMENT;
            break;
        case T::SplineKnot:
            bBuilt = builder.AddSplineKnotRow(index, Cells<6>(record, &CXMLCell::AsReal));
            nWarning = IDS_XML_NO_SPLINE_SEGMENT;
            break;
        default:
            break;
        }
        // A row the builder refuses costs a warning but does not stop the import. Every case that
        // can set bBuilt to false also sets nWarning, so the id is never 0 here.
        if (!bBuilt)
            reader.LogWarningById(nWarning);
    });
}

void RegisterGeometryElements(CTagDictionary& tags)
{
    tags.Register(T::Geometries, GeometriesStart, LeaveElement);
    tags.Register(T::Geom, GeomStart, GeomEnd);
    for (const XmlTag row : {T::Start, T::LineTo, T::ArcTo, T::EllipseTo})
        tags.Register(row, RowStart, RowEnd);
    // X, Y and A to D are registered once and serve every kind of row; the record that is open
    // decides where a value goes.
    RegisterCellElements(tags, {T::Visible, T::Filled, T::X, T::Y, T::A, T::B, T::C, T::D});
}
