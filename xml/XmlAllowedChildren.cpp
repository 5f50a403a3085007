// The one table of what may stand where: for every container the elements
// it allows as children. Everything else is misplaced there.
#include "xml/XmlTags.h"

namespace {

using T = XmlTag;

// A row only borrows its list. The arrays below have static storage, so the spans stay valid for
// the whole run; a span over a local array would not.
struct Row {
    XmlTag container;
    std::span<const XmlTag> children;
};

// clang-format off
constexpr XmlTag kTavolenDocument[] = {T::DocumentProperties, T::Layers, T::Pages, T::Resources, T::ColorPalette, T::Fonts, T::HyperLinks};
// The four settings elements have rows of their own in kRows. Title, Subject, Author, Company and
// Desc have none, so no element may stand inside them.
constexpr XmlTag kDocumentProperties[] = {T::Title, T::Subject, T::Author, T::Company, T::Desc, T::PageSettings, T::DocumentSettings, T::DefaultSettings};
constexpr XmlTag kPageSettings[] = {T::PageSizeType, T::PageWidth, T::PageHeight, T::PageOrientation};
constexpr XmlTag kDocumentSettings[] = {T::Units, T::Scale, T::UndoDepth, T::GlueSettings, T::SnapSettings, T::ShadowOffset};
// Takes the same LinePen to LineEndSize group as LineProperties, the same Fill and Shadow as
// FillFormat, and the same Paragraph, Character and TextBlock as Text. Each of these tags has one
// row, so a change to its children applies in both places.
constexpr XmlTag kDefaultSettings[] = {T::LinePen, T::LineBegin, T::LineEnd, T::LineEndSize, T::Fill, T::Shadow, T::Paragraph, T::Character, T::TextBlock};
constexpr XmlTag kLinePen[] = {T::LinePattern, T::LineWeight, T::LineColor};
constexpr XmlTag kParagraph[] = {T::HAlign, T::LeftInd, T::RightInd, T::FirstInd, T::BeforeSpacing, T::AfterSpacing, T::LineSpacing, T::Bullet, T::BulletStr};
constexpr XmlTag kCharacter[] = {T::Color, T::Size, T::Font, T::CharStyle, T::Language, T::Pos, T::Spacing, T::Hyperlink};
constexpr XmlTag kTextBlock[] = {T::VAlign, T::TopMargin, T::BottomMargin, T::TextBkgnd, T::LeftMargin, T::RightMargin, T::Tabs};
// Serves Shadow as well as Fill; a child added here is allowed in both.
constexpr XmlTag kFill[] = {T::Color, T::Pattern, T::PatColor};
constexpr XmlTag kPages[] = {T::Page};
constexpr XmlTag kPage[] = {T::Shapes, T::Services};
constexpr XmlTag kShapes[] = {T::Shape};
// Shapes is allowed inside Shape, and kShapes allows Shape again, so groups can nest. The table
// sets no limit to the depth; a limit has to be kept by the code that walks the file.
constexpr XmlTag kShape[] = {T::Transform, T::Text, T::EndPoints, T::Shapes, T::ConnectInfo, T::OleData, T::Misc, T::Picture, T::LayerInd, T::Actions, T::Geometries, T::Controls, T::LineProperties, T::Variables, T::FillFormat, T::Connections, T::Protection, T::CustomProps, T::Hyperlink, T::DblClick, T::ActionDblClick, T::Services, T::Desc};
// Used for the Transform of a Shape and for the one inside its Text, since a lookup knows the
// container's tag but not that container's parent.
constexpr XmlTag kTransform[] = {T::Width, T::FlipX, T::Height, T::FlipY, T::Angle, T::LocPinX, T::GPinX, T::LocPinY, T::GPinY};
constexpr XmlTag kEndPoints[] = {T::BeginX, T::BeginY, T::EndX, T::EndY};
constexpr XmlTag kConnectInfo[] = {T::ConnectBegin, T::ConnectEnd, T::ConnectTypeBegin, T::ConnectTypeEnd};
constexpr XmlTag kMisc[] = {T::ShowShapeHandles, T::ShowControlHandles, T::ShowAlignBox, T::ShowText, T::NonPrinting, T::ResizeBehaviour};
constexpr XmlTag kGeometries[] = {T::Geom};
// The segment tags, from ArcTo to SplineKnot, are containers with rows of their own; Visible and
// Filled are plain values without a row.
constexpr XmlTag kGeom[] = {T::Visible, T::ArcTo, T::Filled, T::EllipseTo, T::Start, T::SplineStart, T::LineTo, T::SplineKnot};
// Also the list of LineTo, Variable and Connection, which hold just an X and a Y. Adding a tag
// here opens it to all four.
constexpr XmlTag kStart[] = {T::X, T::Y};
// Shared with SplineStart.
constexpr XmlTag kArcTo[] = {T::X, T::Y, T::A, T::B};
// The ArcTo list plus C and D. A separate array is needed because ArcTo and SplineStart must go on
// refusing C and D.
constexpr XmlTag kEllipseTo[] = {T::X, T::Y, T::A, T::B, T::C, T::D};
constexpr XmlTag kTabs[] = {T::Tab};
constexpr XmlTag kTab[] = {T::TabAlign, T::TabPos};
constexpr XmlTag kCustomProps[] = {T::CustomProp};
constexpr XmlTag kCustomProp[] = {T::Format, T::Invisible, T::Type, T::Label, T::Value, T::Prompt, T::Verify};
constexpr XmlTag kLineProperties[] = {T::LinePen, T::LineBegin, T::LineEnd, T::LineEndSize};
constexpr XmlTag kFillFormat[] = {T::Fill, T::Shadow};
constexpr XmlTag kProtection[] = {T::LockWidth, T::LockVertex, T::LockHeight, T::LockFlipX, T::LockMoveX, T::LockFlipY, T::LockMoveY, T::LockRotate, T::LockBegin, T::LockDelete, T::LockEnd, T::LockAspect, T::LockCalcWH};
constexpr XmlTag kText[] = {T::Transform, T::Paragraph, T::Character, T::TextBlock, T::TheText};
constexpr XmlTag kActions[] = {T::Act};
constexpr XmlTag kAct[] = {T::Action, T::Menu, T::Prompt, T::Checked, T::Disabled};
constexpr XmlTag kControls[] = {T::Control};
constexpr XmlTag kControl[] = {T::X, T::Y, T::XDyn, T::YDyn, T::XBehaviour, T::YBehaviour, T::Comment};
constexpr XmlTag kVariables[] = {T::Variable};
constexpr XmlTag kConnections[] = {T::Connection};
// The same three tables that TavolenDocument takes directly. The two lists are independent, so a
// new index table has to be entered in both to be accepted in both.
constexpr XmlTag kIndexDecoder[] = {T::ColorPalette, T::Fonts, T::HyperLinks};
constexpr XmlTag kColorPalette[] = {T::ColorEntry};
constexpr XmlTag kFonts[] = {T::FontEntry};
constexpr XmlTag kHyperLinks[] = {T::HyperlinkEntry};
constexpr XmlTag kServices[] = {T::ServObj};
// Angle, GPinX and GPinY stand directly in ServObj, without the Transform element that holds them
// for a Shape.
constexpr XmlTag kServObj[] = {T::Angle, T::GPinX, T::GPinY, T::Desc, T::LayerInd};
constexpr XmlTag kLayers[] = {T::Layer};
constexpr XmlTag kLayer[] = {T::LayerName, T::Color};
constexpr XmlTag kResources[] = {T::ResData};
constexpr XmlTag kResData[] = {T::Raster, T::EnhMetaFile, T::PICT, T::VectorObj};

// Ties each container to its list, and several containers may name the same one. A new container
// needs a row here besides its array, or its children are all refused. A list tells only which
// tags may occur; a row has no field for how often or in what order.
constexpr Row kRows[] = {
    {T::TavolenDocument, kTavolenDocument},
    {T::DocumentProperties, kDocumentProperties},
    {T::PageSettings, kPageSettings},
    {T::DocumentSettings, kDocumentSettings},
    {T::DefaultSettings, kDefaultSettings},
    {T::LinePen, kLinePen},
    {T::Paragraph, kParagraph},
    {T::Character, kCharacter},
    {T::TextBlock, kTextBlock},
    {T::Fill, kFill},
    {T::Shadow, kFill},
    {T::Pages, kPages},
    {T::Page, kPage},
    {T::Shapes, kShapes},
    {T::Shape, kShape},
    {T::Transform, kTransform},
    {T::EndPoints, kEndPoints},
    {T::ConnectInfo, kConnectInfo},
    {T::Misc, kMisc},
    {T::Geometries, kGeometries},
    {T::Geom, kGeom},
    {T::Start, kStart},
    {T::LineTo, kStart},
    {T::Variable, kStart},
    {T::Connection, kStart},
    {T::ArcTo, kArcTo},
    {T::SplineStart, kArcTo},
    // A knot also carries its outgoing handle (C, D), as the writer writes it.
    {T::SplineKnot, kEllipseTo},
    {T::EllipseTo, kEllipseTo},
    {T::Tabs, kTabs},
    {T::Tab, kTab},
    {T::CustomProps, kCustomProps},
    {T::CustomProp, kCustomProp},
    {T::LineProperties, kLineProperties},
    {T::FillFormat, kFillFormat},
    {T::Protection, kProtection},
    {T::Text, kText},
    {T::Actions, kActions},
    {T::Act, kAct},
    {T::Controls, kControls},
    {T::Control, kControl},
    {T::Variables, kVariables},
    {T::Connections, kConnections},
    {T::IndexDecoder, kIndexDecoder},
    {T::ColorPalette, kColorPalette},
    {T::Fonts, kFonts},
    {T::HyperLinks, kHyperLinks},
    {T::Services, kServices},
    {T::ServObj, kServObj},
    {T::Layers, kLayers},
    {T::Layer, kLayer},
    {T::Resources, kResources},
    {T::ResData, kResData},
};
// clang-format on

}  // namespace

std::span<const XmlTag> AllowedChildren(XmlTag container)
{
    // A linear search where the first match wins, so a second row for the same container would
    // never be reached. For LineTo it returns the span over kStart, X and Y.
    for (const Row& row : kRows) {
        if (row.container == container)
            return row.children;
    }
    // A tag without a row, such as Title or LockWidth, gets an empty span, the same answer as a
    // container that allows nothing. Callers can loop over the result without a special case.
    return {};
}
