// The record containers' common steps: a record of n cells opened at the
// start, handed on and closed at the end.
#pragma once

#include <array>
#include <cstddef>

#include "xml/XmlReader.h"

// Start handler of a container whose record has nSlots cells.
template <int nSlots>
void RecordStart(CXMLReader& reader, XmlTag tag, const XmlAttributes&)
{
    reader.OpenRecord(tag, nSlots);
}

// Runs fn on the record the element opened, then closes it.
template <class Fn>
void WithRecord(CXMLReader& reader, XmlTag tag, Fn fn)
{
    if (const CXMLRecord* pRecord = reader.RecordOf(tag)) {
        fn(*pRecord);
        reader.CloseRecord();
    }
}

// The first n cells of the record, each passed on by the member given
// (AsInt, AsReal, ...).
template <std::size_t n, class Passed>
auto Cells(const CXMLRecord& record, Passed (CXMLCell::*pAs)() const)
{
    std::array<Passed, n> out;
    for (std::size_t i = 0; i < n && i < record.cells.size(); ++i)
        out[i] = (record.cells[i].*pAs)();
    return out;
}

// The rows of a geometry section ("Start" ... "EllipseTo", "SplineStart",
// "SplineKnot"): a record of the row's cells and its "IX" at the start,
// the row handed to the builder at the end (a warning when it cannot be
// built).
void RowStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs);
void RowEnd(CXMLReader& reader, XmlTag tag);
