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
// A shape's Transform, EndPoints, ConnectInfo and Misc records.
void RegisterCellRecordElements(CTagDictionary& tags);
// Geometry sections and their rows.
void RegisterGeometryElements(CTagDictionary& tags);
// Line, fill and tab cells.
void RegisterLineFillElements(CTagDictionary& tags);
// Paragraph, character and text block cells, colours and hyperlinks.
void RegisterTextCellElements(CTagDictionary& tags);
// A shape's property groups, picture and begin point.
void RegisterShapeGroupElements(CTagDictionary& tags);
// Controls, variables, connection points, spline rows, action cells and
// custom properties.
void RegisterRowElements(CTagDictionary& tags);
// Transform cells, locks and the shadow offset.
void RegisterTransformCellElements(CTagDictionary& tags);
// Row containers, action rows, tab stops and the double-click action.
void RegisterActionElements(CTagDictionary& tags);
// The palette, font and hyperlink tables.
void RegisterTableElements(CTagDictionary& tags);
// Guides and layers.
void RegisterGuideLayerElements(CTagDictionary& tags);
// Resources and their payloads.
void RegisterResourceElements(CTagDictionary& tags);
// (XMLELEMS end)
