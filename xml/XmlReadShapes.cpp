// Pages, the shape tree and a shape's object data, layer index and text.
#include "xml/XmlBuilder.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"

void RegisterShapeElements(CTagDictionary& tags)
{
    (void)tags;
}
