// A shape's row containers, its action rows, a text block's tab stops and
// the shape's double-click action.
#include <iterator>

#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlRecords.h"
#include "xml/XmlTagDictionary.h"
#include "xml/XmlText.h"

namespace {

using T = XmlTag;

void ActStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    const char* pszIndex = attrs.Find("IX");
    reader.Builder().BeginAction(pszIndex ? std::optional<int>(ReadInt(pszIndex)) : std::nullopt);
    reader.OpenRecord(tag, 5);
}

void ActEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        const auto& c = record.cells;
        reader.Builder().ApplyAction(c[0].AsInt(), c[1].AsText(), c[2].AsText(), c[3].AsInt(), c[4].AsInt());
    });
}

void TabEnd(CXMLReader& reader, XmlTag tag)
{
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        reader.Builder().ApplyTab(record.cells[0].AsInt(), record.cells[1].AsReal());
    });
}

// The program's double-click action of the file's code; none for a code
// the file's table does not hold (the writer's -2 among them).
std::optional<int> MapDblClickFromXml(int nCode)
{
    constexpr int kActions[] = {1, 2, 4, 3, 5, 6, 10};
    if (nCode < 0 || nCode >= static_cast<int>(std::size(kActions)))
        return std::nullopt;
    return kActions[nCode];
}

void DblClickStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    reader.State().dblClickFormula = attrs.Get("F");
    reader.State().dblClickError = attrs.Get("Err");
}

void DblClickEnd(CXMLReader& reader, XmlTag)
{
    const int nCode = reader.CharData().empty() ? 0 : ReadInt(reader.CharData());
    const std::optional<int> action = MapDblClickFromXml(nCode);
    if (!action)
        return;  // no action of the program: the shape keeps its own
    const XmlElementState& state = reader.State();
    reader.Builder().SetDblClick(*action,
                                 state.dblClickFormula ? FromXmlText(*state.dblClickFormula) : CString(),
                                 state.dblClickError);
}

}  // namespace

void RegisterActionElements(CTagDictionary& tags)
{
    for (const XmlTag tag : {T::Controls, T::Variables, T::Connections, T::CustomProps, T::ActionDblClick})
        tags.Register(tag, PlainStart, LeaveElement);
    tags.Register(T::Act, ActStart, ActEnd);
    tags.Register(T::Tab, RecordStart<2>, TabEnd);
    RegisterCellElements(tags, {T::TabAlign});
    tags.Register(T::DblClick, DblClickStart, DblClickEnd);
}
