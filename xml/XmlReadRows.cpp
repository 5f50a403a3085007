// A shape's rows with cells: controls, variables, connection points, the
// spline rows of a geometry section, the cells of an action row, and the
// custom properties, which are read and dropped.
#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlRecords.h"
#include "xml/XmlTagDictionary.h"
#include "xml/XmlText.h"

namespace {

using T = XmlTag;

// "IX" (blanks around it allowed); absent appends a row.
std::optional<int> RowIndex(const XmlAttributes& attrs)
{
    const char* pszIndex = attrs.Find("IX");
    return pszIndex ? std::optional<int>(ReadInt(pszIndex)) : std::nullopt;
}

void ControlStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    reader.Builder().BeginControl(RowIndex(attrs));
    reader.OpenRecord(tag, 7);
}

void ControlEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        const auto& c = record.cells;
        reader.Builder().ApplyControl(c[0].AsReal(), c[1].AsReal(), c[2].AsReal(), c[3].AsReal(),
                                      c[4].AsInt(), c[5].AsInt(), c[6].AsText());
    });
}

void VariableStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    reader.Builder().BeginVariable(RowIndex(attrs));
    reader.OpenRecord(tag, 2);
}

void VariableEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        reader.Builder().ApplyVariable(record.cells[0].AsReal(), record.cells[1].AsReal());
    });
}

// A connection point's formulas keep their commas.
XmlRealCell KeepCommas(const CXMLCell& cell)
{
    XmlRealCell out = cell.AsReal();
    out.formula = cell.formula ? FromXmlText(*cell.formula) : CString();
    return out;
}

void ConnectionEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        reader.Builder().AddConnectionPoint(KeepCommas(record.cells[0]), KeepCommas(record.cells[1]));
    });
}

}  // namespace

void RegisterRowElements(CTagDictionary& tags)
{
    tags.Register(T::Control, ControlStart, ControlEnd);
    tags.Register(T::Variable, VariableStart, VariableEnd);
    tags.Register(T::Connection, RecordStart<2>, ConnectionEnd);
    tags.Register(T::SplineStart, RowStart, RowEnd);
    tags.Register(T::SplineKnot, RowStart, RowEnd);
    RegisterCellElements(tags,
                         {T::Action, T::Menu, T::Prompt, T::Checked, T::Disabled, T::XDyn, T::YDyn,
                          T::XBehaviour, T::YBehaviour, T::Comment});
    // A custom property opens no record: its children, "Prompt" among
    // them, store nothing.
    for (const XmlTag tag : {T::CustomProp, T::Format, T::Invisible, T::Label, T::Type, T::Value, T::Verify})
        tags.Register(tag, PlainStart, LeaveElement);
}
