// The element handlers' registration, one function per family of elements,
// each in the source file of its handlers; RegisterTags calls them all.
#pragma once

class CTagDictionary;

// (XMLCORE)
// The document element, its properties, settings and the style elements.
void RegisterDocumentElements(CTagDictionary& tags);
// Pages, shapes, the shape's object data, layer index and text.
void RegisterShapeElements(CTagDictionary& tags);
// (XMLCORE end)

// (XMLELEMS)
// (XMLELEMS end)
