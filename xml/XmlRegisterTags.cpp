// The registration of every element the reader reads, family by family.
#include "xml/XmlElements.h"
#include "xml/XmlTagDictionary.h"

void RegisterTags(CTagDictionary& tags)
{
    // (XMLCORE)
    RegisterDocumentElements(tags);
    RegisterShapeElements(tags);
    // (XMLCORE end)

    // (XMLELEMS)
    // (XMLELEMS end)
}
