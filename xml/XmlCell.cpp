// A collected cell as the builder takes it: the formula made a program text
// with ';' for ','.
#include "xml/XmlCell.h"

#include "platform/base/NumberText.h"
#include "xml/XmlHandlerKinds.h"

namespace {

template <class T>
XmlCellValue<T> Passed(const CXMLCell& cell, T value)
{
    XmlCellValue<T> out;
    out.given = cell.given;
    out.value = std::move(value);
    out.formula = DecodeFormulaText(cell.formula);
    out.error = cell.error;
    return out;
}

}  // namespace

XmlIntCell CXMLCell::AsInt() const
{
    return Passed(*this, nValue);
}

XmlIntCell CXMLCell::AsTruncatedInt() const
{
    return Passed(*this, platform::DoubleToInt(dValue));
}

XmlRealCell CXMLCell::AsReal() const
{
    return Passed(*this, dValue);
}

XmlTextCell CXMLCell::AsText() const
{
    return Passed(*this, text);
}
