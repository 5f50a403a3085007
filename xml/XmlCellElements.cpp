// The cell elements' table and their two handlers.
#include "xml/XmlCellElements.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/cells/UnitTable.h"
#include "platform/base/NumberText.h"
#include "xml/XmlColorText.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"
#include "xml/XmlText.h"

namespace {

using T = XmlTag;

enum class Kind {
    Integer,          // atoi
    IntegerOrWarn,    // atoi; an empty element is warned about
    Real,             // atof
    Measured,         // atof in the "Unit" given
    Boolean,          // the boolean rule
    Text,             // the text as a program text
    Colour,           // the colour rule; an empty element is warned about
    Background,       // a colour as the text block's background
    Font,             // the file counts fonts from 1, the record from 0
    IntegerAsDouble,  // atoi kept as a double
};

struct Rule {
    XmlTag tag;
    int nSlot;
    Kind kind;
    bool bGivenAtStart;  // else given once a value is read
};

constexpr Rule kRules[] = {
    // Transform, EndPoints, ConnectInfo and Misc cells.
    {T::Width, 0, Kind::Measured, false},
    {T::Height, 1, Kind::Measured, false},
    {T::Angle, 2, Kind::Measured, true},
    {T::GPinX, 3, Kind::Measured, false},
    {T::GPinY, 4, Kind::Measured, false},
    {T::FlipX, 5, Kind::Boolean, true},
    {T::FlipY, 6, Kind::Boolean, true},
    {T::LocPinX, 7, Kind::Measured, true},
    {T::LocPinY, 8, Kind::Measured, false},
    {T::BeginX, 0, Kind::Measured, true},
    {T::BeginY, 1, Kind::Measured, true},
    {T::EndX, 2, Kind::Measured, true},
    {T::EndY, 3, Kind::Measured, true},
    {T::ConnectBegin, 0, Kind::Integer, false},
    {T::ConnectEnd, 1, Kind::Integer, false},
    {T::ConnectTypeBegin, 2, Kind::Integer, true},
    {T::ConnectTypeEnd, 3, Kind::Integer, true},
    {T::ShowShapeHandles, 0, Kind::Boolean, true},
    {T::ShowControlHandles, 1, Kind::Boolean, true},
    {T::ShowAlignBox, 2, Kind::Boolean, true},
    {T::ShowText, 3, Kind::Boolean, true},
    {T::NonPrinting, 4, Kind::Boolean, true},
    {T::ResizeBehaviour, 5, Kind::Integer, true},
    // Geometry flags and the coordinates of rows, controls, variables and
    // connection points.
    {T::Visible, 0, Kind::Boolean, true},
    {T::Filled, 1, Kind::Boolean, true},
    {T::X, 0, Kind::Measured, false},
    {T::Y, 1, Kind::Measured, false},
    {T::A, 2, Kind::Measured, false},
    {T::B, 3, Kind::Measured, false},
    {T::C, 4, Kind::Measured, false},
    {T::D, 5, Kind::Measured, false},
    // Line, fill and tab cells.
    {T::LinePattern, 0, Kind::IntegerOrWarn, true},
    {T::LineWeight, 1, Kind::IntegerOrWarn, true},
    {T::LineColor, 2, Kind::Colour, true},
    {T::Color, 0, Kind::Colour, true},
    {T::Pattern, 1, Kind::Integer, true},
    {T::PatColor, 2, Kind::Colour, true},
    {T::TabAlign, 0, Kind::Integer, true},
    {T::TabPos, 1, Kind::Real, true},
    // Paragraph, character and text block cells.
    {T::HAlign, 0, Kind::Integer, true},
    {T::LeftInd, 1, Kind::Real, true},
    {T::RightInd, 2, Kind::Real, true},
    {T::FirstInd, 3, Kind::Real, true},
    {T::BeforeSpacing, 4, Kind::Real, true},
    {T::AfterSpacing, 5, Kind::Real, true},
    {T::LineSpacing, 6, Kind::Real, true},
    {T::Bullet, 7, Kind::Integer, true},
    {T::BulletStr, 8, Kind::Text, true},
    {T::Size, 1, Kind::Integer, true},
    {T::Font, 2, Kind::Font, true},
    {T::CharStyle, 3, Kind::Integer, true},
    {T::Language, 4, Kind::Integer, true},
    {T::Pos, 5, Kind::Integer, true},
    {T::Spacing, 6, Kind::Real, true},
    {T::VAlign, 0, Kind::IntegerAsDouble, true},
    {T::TopMargin, 1, Kind::Real, true},
    {T::BottomMargin, 2, Kind::Real, true},
    {T::TextBkgnd, 3, Kind::Background, true},
    {T::LeftMargin, 4, Kind::Real, true},
    {T::RightMargin, 5, Kind::Real, true},
    // Protection locks.
    {T::LockWidth, 0, Kind::Boolean, true},
    {T::LockHeight, 1, Kind::Boolean, true},
    {T::LockMoveX, 2, Kind::Boolean, true},
    {T::LockMoveY, 3, Kind::Boolean, true},
    {T::LockBegin, 4, Kind::Boolean, true},
    {T::LockEnd, 5, Kind::Boolean, true},
    {T::LockVertex, 6, Kind::Boolean, true},
    {T::LockFlipX, 7, Kind::Boolean, true},
    {T::LockFlipY, 8, Kind::Boolean, true},
    {T::LockRotate, 9, Kind::Boolean, true},
    {T::LockDelete, 10, Kind::Boolean, true},
    {T::LockAspect, 11, Kind::Boolean, true},
    {T::LockCalcWH, 12, Kind::Boolean, true},
    // Action, control and the hyperlink of a text run.
    {T::Action, 0, Kind::Integer, true},
    {T::Menu, 1, Kind::Text, true},
    {T::Prompt, 2, Kind::Text, true},
    {T::Checked, 3, Kind::Boolean, true},
    {T::Disabled, 4, Kind::Boolean, true},
    {T::XDyn, 2, Kind::Real, true},
    {T::YDyn, 3, Kind::Real, true},
    {T::XBehaviour, 4, Kind::Integer, true},
    {T::YBehaviour, 5, Kind::Integer, true},
    {T::Comment, 6, Kind::Text, true},
    {T::Hyperlink, 7, Kind::Integer, true},
};

const Rule* FindRule(XmlTag tag)
{
    static const std::array<const Rule*, kXmlTagCount + 1> byTag = [] {
        std::array<const Rule*, kXmlTagCount + 1> all{};
        for (const Rule& rule : kRules)
            all[static_cast<std::size_t>(rule.tag)] = &rule;
        return all;
    }();
    return byTag[static_cast<std::size_t>(tag)];
}

// The units a measured cell may name: its "Unit" attribute's first two
// characters (one for the metre), with letter case.
struct UnitCode {
    const char* pszCode;
    MeasureUnit unit;
};
constexpr UnitCode kUnitCodes[] = {
    {"YD", UNIT_YARDS},       {"FT", UNIT_FEET},        {"IN", UNIT_INCHES},     {"M", UNIT_METERS},
    {"CM", UNIT_CENTIMETERS}, {"MM", UNIT_MILLIMETERS}, {"KM", UNIT_KILOMETERS}, {"MI", UNIT_MILES},
    {"RA", UNIT_RADIANS},     {"PT", UNIT_POINTS},
};

// The factor of the unit named, 1 without a unit; absent for a unit the
// table does not hold.
std::optional<double> UnitFactor(const std::optional<std::string>& unit)
{
    if (!unit || unit->empty())
        return 1.0;
    const std::string code = unit->substr(0, 2);
    for (const UnitCode& name : kUnitCodes) {
        if (code == name.pszCode)
            return GetUnitFactor(name.unit);
    }
    return std::nullopt;
}

// A colour as the text block's background: a transparent colour is no
// background; otherwise the value is one more than the colour, marked as
// a palette reference.
std::uint32_t Background(std::uint32_t colour)
{
    if ((colour & kXmlTransparent) != 0)
        return kXmlPaletteColour;
    return ((colour & ~kXmlPaletteColour) + 1) | kXmlPaletteColour;
}

}  // namespace

void StoreInt(CXMLCell& cell, int nValue)
{
    cell.nValue = nValue;
    cell.dValue = nValue;
}

void StoreReal(CXMLCell& cell, double dValue)
{
    cell.dValue = dValue;
    cell.nValue = platform::DoubleToInt(dValue);
}

CXMLCell* CellSlot(CXMLReader& reader, XmlTag tag, int nSlot)
{
    if (reader.Parent() == T::LinePen
        && (tag == T::LinePattern || tag == T::LineWeight || tag == T::LineColor))
        return reader.Slot({T::DefaultSettings, T::LineProperties}, nSlot);
    return reader.Slot({reader.Parent()}, nSlot);
}

void CellElementStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    const Rule* pRule = FindRule(tag);
    if (!pRule)
        return;
    if (CXMLCell* pCell = CellSlot(reader, tag, pRule->nSlot)) {
        pCell->formula = attrs.Get("F");
        pCell->error = attrs.Get("Err");
        if (pRule->bGivenAtStart)
            pCell->given = true;
    }
    if (pRule->kind == Kind::Measured)
        reader.State().unit = attrs.Get("Unit");
}

void CellElementEnd(CXMLReader& reader, XmlTag tag)
{
    const Rule* pRule = FindRule(tag);
    if (!pRule)
        return;
    CXMLCell* pCell = CellSlot(reader, tag, pRule->nSlot);
    const std::string& text = reader.CharData();
    std::optional<double> factor = 1.0;
    if (pRule->kind == Kind::Measured) {
        factor = UnitFactor(reader.State().unit);
        if (!factor) {
            // A value in a unit nobody knows is no value.
            reader.LogWarning("Unknown unit '" + *reader.State().unit + "' in tag <" + XmlTagName(tag)
                              + ">, the value is ignored");
            if (pCell)
                pCell->given = false;
            return;
        }
    }
    if (text.empty()) {
        if (pRule->kind == Kind::IntegerOrWarn || pRule->kind == Kind::Colour
            || pRule->kind == Kind::Background)
            reader.LogWarning(XmlTagName(tag), true);
        return;
    }
    switch (pRule->kind) {
    case Kind::Integer:
    case Kind::IntegerOrWarn:
        if (pCell)
            StoreInt(*pCell, ReadInt(text));
        break;
    case Kind::Real:
        if (pCell)
            StoreReal(*pCell, ReadReal(text));
        break;
    case Kind::Measured:
        if (pCell)
            StoreReal(*pCell, ReadReal(text) * *factor);
        break;
    case Kind::Boolean:
        if (const std::optional<int> value = ParseBoolText(text); value && pCell)
            StoreInt(*pCell, *value);
        break;
    case Kind::Text:
        if (pCell)
            pCell->text = FromXmlText(text);
        break;
    case Kind::Colour: {
        const std::uint32_t colour = ParseColorValue(reader, text);
        if (pCell)
            StoreInt(*pCell, static_cast<int>(colour));
        break;
    }
    case Kind::Background: {
        const std::uint32_t colour = Background(ParseColorValue(reader, text));
        if (pCell)
            StoreReal(*pCell, static_cast<int>(colour));
        break;
    }
    case Kind::Font:
        if (pCell)
            StoreInt(*pCell, ReadInt(text) - 1);
        break;
    case Kind::IntegerAsDouble:
        if (pCell)
            StoreReal(*pCell, ReadInt(text));
        break;
    }
    // The cells not marked at their start are given once they have a value.
    if (pCell && !pRule->bGivenAtStart)
        pCell->given = true;
}

void RegisterCellElements(CTagDictionary& tags, std::initializer_list<XmlTag> cells)
{
    for (const XmlTag tag : cells)
        tags.Register(tag, CellElementStart, CellElementEnd);
}
