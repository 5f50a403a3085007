// The cell elements: each fills one slot of the record its container opened
// (formula "F", error text "Err", given flag, value). One start and one end
// handler serve them all; a table gives each element its slot and how its
// text is read.
#pragma once

#include <initializer_list>

#include "xml/XmlReader.h"

class CTagDictionary;

// The start handler of every cell element: the slot's formula and error
// text replaced, given set when the element marks it at its start, the
// "Unit" of a measured cell kept for its end.
void CellElementStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs);
// The end handler: the element's text read into the slot as its kind says.
void CellElementEnd(CXMLReader& reader, XmlTag tag);
// Registers the elements with the two handlers.
void RegisterCellElements(CTagDictionary& tags, std::initializer_list<XmlTag> cells);

// The slot of the cell element in the record its container opened (the
// line cells of "LinePen" write the record around it); null when there is
// no such record or slot.
CXMLCell* CellSlot(CXMLReader& reader, XmlTag tag, int nSlot);

// Stores a value in a slot both as an integer and as a double, so a slot
// reads the same whichever way its record passes it on.
void StoreInt(CXMLCell& cell, int nValue);
void StoreReal(CXMLCell& cell, double dValue);
