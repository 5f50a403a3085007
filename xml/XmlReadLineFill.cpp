// The cells of a line style ("LinePen"), of a fill or shadow, and a text
// block's tab stops.
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"

void RegisterLineFillElements(CTagDictionary& tags)
{
    using T = XmlTag;
    RegisterCellElements(tags,
                         {T::LinePattern, T::LineWeight, T::LineColor, T::Pattern, T::PatColor, T::TabPos});
    tags.Register(T::Tabs, PlainStart, LeaveElement);
}
