// The document element, its properties and settings, and the style elements
// that serve both the document's defaults and a shape's own styles.
#include "xml/XmlBuilder.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlLog.h"
#include "xml/XmlTagDictionary.h"

void RegisterDocumentElements(CTagDictionary& tags)
{
    (void)tags;
}
