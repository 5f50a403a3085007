// The elements of the exchange file the reader knows, each with a small id
// that indexes the allowed-children sets. Names are compared exactly (with
// letter case).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// clang-format off
#define KESTRAV_XML_TAGS(TAG) \
    TAG(TavolenDocument) TAG(DocumentProperties) TAG(Title) TAG(Subject) TAG(Author) TAG(Company) \
    TAG(Desc) TAG(PageSettings) TAG(DocumentSettings) TAG(DefaultSettings) TAG(PageSizeType) TAG(PageWidth) \
    TAG(PageHeight) TAG(PageOrientation) TAG(Units) TAG(Scale) TAG(UndoDepth) TAG(GlueSettings) \
    TAG(SnapSettings) TAG(ShadowOffset) TAG(LinePen) TAG(LineBegin) TAG(LineEnd) TAG(LineEndSize) \
    TAG(Paragraph) TAG(Character) TAG(TextBlock) TAG(LockWidth) TAG(LockHeight) TAG(LockMoveX) \
    TAG(LockMoveY) TAG(LockBegin) TAG(LockEnd) TAG(LockVertex) TAG(LockFlipX) TAG(LockFlipY) \
    TAG(LockRotate) TAG(LockDelete) TAG(LockAspect) TAG(LockCalcWH) TAG(LocPinX) TAG(LocPinY) \
    TAG(Fill) TAG(Shadow) TAG(EndX) TAG(EndY) TAG(ConnectBegin) TAG(ConnectEnd) \
    TAG(ConnectTypeBegin) TAG(ConnectTypeEnd) TAG(ShowShapeHandles) TAG(ShowControlHandles) TAG(ShowAlignBox) TAG(ShowText) \
    TAG(NonPrinting) TAG(ResizeBehaviour) TAG(Geom) TAG(Visible) TAG(Filled) TAG(Start) \
    TAG(LineTo) TAG(ArcTo) TAG(EllipseTo) TAG(X) TAG(Y) TAG(A) \
    TAG(B) TAG(C) TAG(D) TAG(TheText) TAG(RasterPicture) TAG(VectorPicture) \
    TAG(EnhMetaFile) TAG(TabPos) TAG(Pages) TAG(Page) TAG(Shapes) TAG(Shape) \
    TAG(Transform) TAG(EndPoints) TAG(ConnectInfo) TAG(Misc) TAG(LayerInd) TAG(Geometries) \
    TAG(GPinY) TAG(FlipY) TAG(Tabs) TAG(Pattern) TAG(PatColor) TAG(LinePattern) \
    TAG(LineWeight) TAG(LineColor) TAG(HAlign) TAG(LeftInd) TAG(RightInd) TAG(FirstInd) \
    TAG(BeforeSpacing) TAG(AfterSpacing) TAG(LineSpacing) TAG(Font) TAG(Size) TAG(Color) \
    TAG(CharStyle) TAG(Language) TAG(Pos) TAG(Spacing) TAG(Hyperlink) TAG(VAlign) \
    TAG(TopMargin) TAG(BottomMargin) TAG(TextBkgnd) TAG(LeftMargin) TAG(RightMargin) TAG(Remarks) \
    TAG(Bullet) TAG(BulletStr) TAG(BeginX) TAG(PICT) TAG(DataShortcut) TAG(Verify) \
    TAG(Action) TAG(Menu) TAG(Prompt) TAG(Checked) TAG(Disabled) TAG(SplineStart) \
    TAG(SplineKnot) TAG(XDyn) TAG(YDyn) TAG(XBehaviour) TAG(YBehaviour) TAG(Comment) \
    TAG(CustomProp) TAG(Format) TAG(Invisible) TAG(Label) TAG(Type) TAG(Value) \
    TAG(BeginY) TAG(LineProperties) TAG(FillFormat) TAG(Protection) TAG(Text) TAG(Act) \
    TAG(OleData) TAG(Picture) TAG(Actions) TAG(Controls) TAG(Variables) TAG(Connections) \
    TAG(CustomProps) TAG(Width) TAG(Height) TAG(Angle) TAG(GPinX) TAG(FlipX) \
    TAG(Control) TAG(Variable) TAG(Connection) TAG(Tab) TAG(TabAlign) TAG(DblClick) \
    TAG(ActionDblClick) TAG(IndexDecoder) TAG(ColorPalette) TAG(ColorEntry) TAG(Fonts) TAG(FontEntry) \
    TAG(HyperLinks) TAG(HyperlinkEntry) TAG(Services) TAG(ServObj) TAG(Layers) TAG(Layer) \
    TAG(LayerName) TAG(Resources) TAG(ResData) TAG(Raster) TAG(VectorObj)  // clang-format on

enum class XmlTag : std::uint8_t {
    None = 0,
#define KESTRAV_XML_TAG_ENUM(name) name,
    KESTRAV_XML_TAGS(KESTRAV_XML_TAG_ENUM)
#undef KESTRAV_XML_TAG_ENUM
};

// Ids run from 1 to kXmlTagCount; 0 is no element.
inline constexpr int kXmlTagCount = 179;

// The element's name ("" for None).
const char* XmlTagName(XmlTag tag);
// The element of the name; None when the name is no element of the format.
XmlTag XmlTagFromName(std::string_view name);

// Where an element may stand.
enum class XmlPlacement {
    // Only among the children its container allows; elsewhere its subtree is
    // skipped behind one warning.
    Checked,
    // The document element: only as the outermost element.
    Root,
    // Anywhere (the tables' wrapper of older files).
    Anywhere,
    // Anywhere, with a warning naming it where its container does not allow
    // it (the document's properties of older files).
    Tolerated,
};
XmlPlacement PlacementOf(XmlTag tag);

// The children a container allows (empty for an element that allows none);
// the one table of what may stand where.
std::span<const XmlTag> AllowedChildren(XmlTag container);
