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
    RegisterCellRecordElements(tags);
    RegisterGeometryElements(tags);
    RegisterLineFillElements(tags);
    RegisterTextCellElements(tags);
    RegisterShapeGroupElements(tags);
    RegisterRowElements(tags);
    RegisterTransformCellElements(tags);
    RegisterActionElements(tags);
    RegisterTableElements(tags);
    RegisterGuideLayerElements(tags);
    RegisterResourceElements(tags);
    // (XMLELEMS end)
}
