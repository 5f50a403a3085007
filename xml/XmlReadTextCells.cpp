// The cells of a paragraph, a character run and a text block, the colour
// wherever it stands, and "Hyperlink": a run's link inside "Character", the
// shape's link directly inside "Shape".
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

// Only a shape allows its double-click action beside its hyperlink.
bool IsShapeHyperlink(const CXMLReader& reader)
{
    return reader.AllowedHere(T::ActionDblClick);
}

void HyperlinkStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    if (!IsShapeHyperlink(reader))
        CellElementStart(reader, tag, attrs);
}

void HyperlinkEnd(CXMLReader& reader, XmlTag tag)
{
    if (reader.CharData().empty()) {
        reader.LogWarning(XmlTagName(tag), true);
        return;
    }
    if (IsShapeHyperlink(reader))
        reader.Builder().AddHyperlinkReference(ReadInt(reader.CharData()) - 1);
    else
        CellElementEnd(reader, tag);
}

}  // namespace

void RegisterTextCellElements(CTagDictionary& tags)
{
    RegisterCellElements(
        tags, {T::HAlign,       T::LeftInd,   T::RightInd,   T::FirstInd,   T::BeforeSpacing, T::AfterSpacing,
               T::LineSpacing,  T::Bullet,    T::BulletStr,  T::Color,      T::Size,          T::Font,
               T::CharStyle,    T::Language,  T::Pos,        T::Spacing,    T::VAlign,        T::TopMargin,
               T::BottomMargin, T::TextBkgnd, T::LeftMargin, T::RightMargin});
    tags.Register(T::Hyperlink, HyperlinkStart, HyperlinkEnd, IDS_XML_MISPLACED_HYPERLINK);
}
