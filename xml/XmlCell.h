// The values the reader hands to the builder. Every value carries whether
// the file gave it, so any number in a file (-5 included) is a value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "xml/XmlTags.h"

// One cell value read from a child element: its value, the "F" formula
// (',' already made ';', empty when absent) and the "Err" text (absent when
// the element had none).
template <class T>
struct XmlCellValue {
    bool given = false;
    T value{};
    CString formula;
    std::optional<std::string> error;
};
using XmlIntCell = XmlCellValue<int>;
using XmlRealCell = XmlCellValue<double>;
using XmlTextCell = XmlCellValue<CString>;

// A cell slot as the reader collects it: the value is read as the element
// that fills the slot says (int, double, text).
struct CXMLCell {
    bool given = false;
    std::optional<std::string> formula;  // raw "F", UTF-8
    std::optional<std::string> error;    // raw "Err"
    int nValue = 0;
    double dValue = 0;
    CString text;

    XmlIntCell AsInt() const;
    // An int slot read as a double truncates toward zero when passed on.
    XmlIntCell AsTruncatedInt() const;
    XmlRealCell AsReal() const;
    XmlTextCell AsText() const;
};

// The record a container opens for its children: a row of cell slots, and
// the container that opened it, so a cell can tell a record of its own
// container from a foreign one.
struct CXMLRecord {
    CXMLRecord(XmlTag owner, int nSlots)
        : owner(owner)
        , cells(nSlots)
    {
    }
    XmlTag owner;
    std::vector<CXMLCell> cells;
};
