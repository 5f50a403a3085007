// The field-by-field comparison of two documents. Each level pushes its
// place ("page 2", "shape 14", "row 3") so that a difference says where it
// is; the walk stops at the first one.
#include "tests/xml/import/DocCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/VectorPictureMF.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryNames.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "xml/XmlArch.h"

namespace xmlimport {

// Says in words what a comparison after a round trip has to leave out or soften. The walk does not
// read this list; it keeps the same exceptions in its own code, such as role 24 and actions 7 and
// 8 in Shape and the tolerance in Near, so the two have to be changed together.
const std::vector<std::string> kNotCarried = {
    "file aliases of hyperlinks (only the address is written)",
    "the format map",
    "palette entries that nothing in the document uses (only used ones are written)",
    "the map layout",
    "the owner of an object attached to a branch (role 24 reads back as 0)",
    "double-click actions 7 and 8, and the action of a shape with a hyperlink",
    "which of the actions sharing a file value a shape had (0 and 2 of a shape, 0 and 3 of a group)",
    "digits of general numbers past the sixth significant one (%g)",
    "blanks around texts (trimmed when read)",
};

namespace {

std::string Text(const CString& s)
{
    return "\"" + std::string(static_cast<LPCTSTR>(s)) + "\"";
}

// Ten significant digits, more than Near compares, so two numbers that are reported as different
// also look different in the message.
std::string Number(double d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", d);
    return buffer;
}

// Numbers written in the general form keep six significant digits; the
// cells written with ten decimals keep more than that, so one bound serves
// both.
bool Near(double a, double b)
{
    // Besides being the quick case, this lets equal infinities match, whose difference would be
    // NaN and fail the test below.
    if (a == b)
        return true;
    // Rounding to six significant digits moves a number by at most 5e-6 of its size: 1234567 is
    // written as 1.23457e+06, which is 3 off, and the bound there is about 6.2. The 1e-9 serves
    // values next to zero, where a relative bound shrinks to nothing.
    return std::fabs(a - b) <= 1e-9 + 5e-6 * std::max(std::fabs(a), std::fabs(b));
}

// Compares two documents from the top down: Document goes through the drawing's own settings and
// pages, Members pairs up shapes by position, and Shape compares one pair and calls Members again
// for a group. The leaf checks (Int, Real, Str, Cell and the like) end in Differ, which writes the
// current stack of places and the two values into m_result. Run is meant to be called once per
// object, since the result is not cleared. The left document is the original and the right one its
// reading; the two are not interchangeable.
class Walk {
public:
    Walk(CVelmoraDoc& left, CVelmoraDoc& right, bool bAll, const PaletteEntries& palette)
        : m_bAll(bAll)
        , m_palette(palette)
        , m_leftDoc(left)
        , m_rightDoc(right)
        , m_left(*left.GetDrawing())
        , m_right(*right.GetDrawing())
    {
    }

    std::string Run()
    {
        Document();
        return m_result;
    }

private:
    // Tells the loops when to stop. When only the first difference is wanted it turns true with
    // the first entry in m_result; when all are wanted it stays false and the walk runs to its
    // end.
    bool Done() const { return !m_bAll && !m_result.empty(); }

    // Joins the open places from the outermost inwards, for example "page 2 / member 3 (id 14) /
    // section 1 / row 3". With no place open the text is "document".
    std::string Where() const
    {
        std::string where;
        for (const std::string& place : m_places)
            where += (where.empty() ? "" : " / ") + place;
        return where.empty() ? "document" : where;
    }

    // The one spot that writes to the result, one line per difference, such as "page 1 / member 2
    // (id 2): Width: 100 | 90". It ignores calls after the first difference in first-only mode, so
    // a run of field checks need not ask Done between them.
    void Differ(const char* pszField, const std::string& left, const std::string& right)
    {
        if (Done())
            return;
        m_result += (m_result.empty() ? "" : "\n") + Where() + ": " + pszField + ": " + left + " | " + right;
    }

    // Takes long long so that counts, colours, flags and enumerations can share it. Comparisons
    // with a yes or no answer pass their result as one side and 1 as the other, so a failure reads
    // "0 | 1".
    void Int(const char* pszField, long long a, long long b)
    {
        if (a != b)
            Differ(pszField, std::to_string(a), std::to_string(b));
    }
    void Real(const char* pszField, double a, double b)
    {
        if (!Near(a, b))
            Differ(pszField, Number(a), Number(b));
    }
    void Str(const char* pszField, const CString& a, const CString& b)
    {
        if (a != b)
            Differ(pszField, Text(a), Text(b));
    }
    // Compares the number a cell holds now and not the formula behind it; where a formula matters,
    // Plain or a comparison of the formula text is used as well.
    void Cell(const char* pszField, const CCell& a, const CCell& b)
    {
        Real(pszField, a.GetNumber(), b.GetNumber());
    }
    void StrCell(const char* pszField, const CCell& a, const CCell& b)
    {
        Str(pszField, a.GetString(), b.GetString());
    }

    // Keeps a place on the stack for as long as the object lives, so early returns and continues
    // take it off again. It has to be a named local: an unnamed temporary would be gone before the
    // fields after it are compared.
    struct Place {
        Place(Walk& walk, std::string place)
            : m_walk(walk)
        {
            m_walk.m_places.push_back(std::move(place));
        }
        ~Place() { m_walk.m_places.pop_back(); }
        Walk& m_walk;
    };

    // The face and character set of a font index, or "unset".
    static std::string Face(const CDrawing& drawing, int nFont)
    {
        // The index goes into the text, so two fonts outside their tables agree only if they carry
        // the same number.
        if (nFont < 0 || nFont >= static_cast<int>(drawing.GetFontList()->size()))
            return "unset " + std::to_string(nFont);
        const CFontFace& face = drawing.GetFontFace(nFont);
        return std::string(static_cast<LPCTSTR>(face.GetName())) + "/" + std::to_string(face.GetCharSet());
    }
    // Each index is looked up in its own drawing, because the two font lists may be ordered
    // differently: index 2 on the left and 0 on the right agree when both name the same face and
    // character set.
    void Font(const char* pszField, int a, int b)
    {
        const std::string fa = Face(m_left, a);
        const std::string fb = Face(m_right, b);
        if (fa != fb)
            Differ(pszField, fa, fb);
    }

    // The index of the page with the id, -1 when none.
    static int PageIndex(const CDrawing& drawing, int nID)
    {
        // Links are compared by the position of their page, so page ids may differ between the
        // documents as long as the same page is meant.
        for (int i = 0; i < drawing.GetPageCount(); ++i) {
            if (drawing.GetPage(i) != nullptr && drawing.GetPage(i)->GetID() == nID)
                return i;
        }
        // Two links that both lead to no page get the same -1 and therefore agree.
        return -1;
    }

    // Goes from the drawing's properties over defaults, palette and layers to the pages. The order
    // decides which difference is the first one: a changed default is reported before the shapes
    // it may have affected.
    void Document()
    {
        CDrawing& a = m_left;
        CDrawing& b = m_right;
        {
            Place place(*this, "properties");
            Str("Title", a.GetTitle(), b.GetTitle());
            Str("Subject", a.GetSubject(), b.GetSubject());
            Str("Author", a.GetAuthor(), b.GetAuthor());
            Str("Company", a.GetCompany(), b.GetCompany());
            Str("Desc", a.GetDesc(), b.GetDesc());
            Int("PageSizeType", a.GetPageSizeType(), b.GetPageSizeType());
            Real("PageWidth", a.GetPageWidth(), b.GetPageWidth());
            Real("PageHeight", a.GetPageHeight(), b.GetPageHeight());
            Int("PageOrientation", a.GetPageOrientation(), b.GetPageOrientation());
            Int("Units", a.GetMeasureIndex(), b.GetMeasureIndex());
            Int("ScaleType", a.GetScaleType(), b.GetScaleType());
            Real("Scale", a.GetScaleCell()->GetValue(), b.GetScaleCell()->GetValue());
            // The index into the scales is compared only for scale type 1; for the other types a
            // difference in it is let pass.
            if (a.GetScaleType() == 1)
                Int("ScaleIndex", a.GetScaleIndex(), b.GetScaleIndex());
            {
                Str("ScaleLeft", a.GetScaleLeft(), b.GetScaleLeft());
                Str("ScaleRight", a.GetScaleRight(), b.GetScaleRight());
            }
            Int("UndoDepth", a.GetUndoHistory()->GetMaxDepth(), b.GetUndoHistory()->GetMaxDepth());
            // Compared as whole numbers: 4.6 on one side and 5 on the other count as the same
            // setting.
            Int("SnapSettings", std::lround(a.GetSnapSensitive()), std::lround(b.GetSnapSensitive()));
            Real("ShadowOffsetX", a.GetShadowOffsetX(), b.GetShadowOffsetX());
            Real("ShadowOffsetY", a.GetShadowOffsetY(), b.GetShadowOffsetY());
        }
        if (!Done())
            Defaults();
        if (!Done()) {
            Place place(*this, "palette");
            for (int i = 0; i < 256 && !Done(); ++i) {
                // An empty list asks for the comparison of all 256 entries; otherwise only the
                // listed ones are looked at.
                if (!m_palette.empty() && std::find(m_palette.begin(), m_palette.end(), i) == m_palette.end())
                    continue;
                Place entry(*this, "entry " + std::to_string(i));
                Int("colour", a.GetPalette()[i], b.GetPalette()[i]);
            }
        }
        for (int i = 0; i < CDrawing::kLayerCount && !Done(); ++i) {
            Place place(*this, "layer " + std::to_string(i + 1));
            const CLayer& la = *a.GetLayer(i);
            const CLayer& lb = *b.GetLayer(i);
            Str("LayerName", la.LayerName, lb.LayerName);
            Int("Color", la.Color, lb.Color);
            Int("Visible", la.Visible, lb.Visible);
            Int("Locked", la.Locked, lb.Locked);
            Int("Colored", la.Colored, lb.Colored);
        }
        if (Done())
            return;
        // A difference in the count is noted, and the pages both documents have are still compared
        // when all differences are wanted. The loops over members, rows and runs below follow the
        // same pattern, with std::min keeping the index inside both lists.
        Int("page count", a.GetPageCount(), b.GetPageCount());
        for (int i = 0; i < std::min(a.GetPageCount(), b.GetPageCount()) && !Done(); ++i) {
            Place place(*this, "page " + std::to_string(i + 1));
            const CPage* pa = a.GetPage(i);
            const CPage* pb = b.GetPage(i);
            Str("Name", pa->GetName(), pb->GetName());
            const CGroup* ra = pa->GetRootGroup();
            const CGroup* rb = pb->GetRootGroup();
            // A page without a root group counts as having no members, so it agrees with a page
            // whose root group is empty.
            Int("members", ra ? ra->GetMemberCount() : 0, rb ? rb->GetMemberCount() : 0);
            if (ra != nullptr && rb != nullptr)
                Members(*ra, *rb);
        }
    }

    // The formats new shapes start from. They go through the same Line, Fill and BlockFormat
    // checks as the shapes' own, so a field added there is covered in both places.
    void Defaults()
    {
        Place place(*this, "defaults");
        Line(*m_left.GetDefaultLine(), *m_right.GetDefaultLine());
        Fill(*m_left.GetDefaultFillRecord(), *m_right.GetDefaultFillRecord());
        const CParagraphRun& pa = *m_left.GetDefaultParagraph();
        const CParagraphRun& pb = *m_right.GetDefaultParagraph();
        Cell("Paragraph.HAlign", pa.HAlign, pb.HAlign);
        Cell("Paragraph.LeftInd", pa.LeftInd, pb.LeftInd);
        Cell("Paragraph.RightInd", pa.RightInd, pb.RightInd);
        Cell("Paragraph.FirstInd", pa.FirstInd, pb.FirstInd);
        const CCharacterRun& ca = *m_left.GetDefaultCharacter();
        const CCharacterRun& cb = *m_right.GetDefaultCharacter();
        Cell("Character.Size", ca.Size, cb.Size);
        Cell("Character.Color", ca.Color, cb.Color);
        Cell("Character.CharStyle", ca.CharStyle, cb.CharStyle);
        Font("Character.Font", ca.Font.GetValue(), cb.Font.GetValue());
        BlockFormat(*m_left.GetDefaultTextBlock(), *m_right.GetDefaultTextBlock());
    }

    void Line(const CLineFormat& a, const CLineFormat& b)
    {
        Int("LinePattern", a.LinePattern, b.LinePattern);
        Int("LineWeight", a.LineWeight, b.LineWeight);
        Int("LineColor", a.LineColor, b.LineColor);
        Int("LineBegin", a.LineBegin, b.LineBegin);
        Int("LineEnd", a.LineEnd, b.LineEnd);
        Int("LineEndSize", a.LineEndSize, b.LineEndSize);
    }

    // The fill colour is a cell and may come from a formula, so its value is taken through Cell;
    // the other fields are compared as whole numbers.
    void Fill(const CFillRecord& a, const CFillRecord& b)
    {
        Cell("Fill.Color", a.FillColor, b.FillColor);
        Int("Fill.PatColor", a.FillPatColor, b.FillPatColor);
        Int("Fill.Pattern", a.FillPattern, b.FillPattern);
        Int("Shadow.Color", a.ShadowColor, b.ShadowColor);
        Int("Shadow.PatColor", a.ShadowPatColor, b.ShadowPatColor);
        Int("Shadow.Pattern", a.ShadowPattern, b.ShadowPattern);
    }

    void BlockFormat(const CTextBlockFormat& a, const CTextBlockFormat& b)
    {
        Cell("TextBlock.VAlign", a.VerticalAlign, b.VerticalAlign);
        Cell("TextBlock.TopMargin", a.TopMargin, b.TopMargin);
        Cell("TextBlock.BottomMargin", a.BottomMargin, b.BottomMargin);
        Cell("TextBlock.LeftMargin", a.LeftMargin, b.LeftMargin);
        Cell("TextBlock.RightMargin", a.RightMargin, b.RightMargin);
        Cell("TextBlock.TextBkgnd", a.TextBkgnd, b.TextBkgnd);
    }

    // Serves the root group of a page and, through Shape, each group inside it. Members are paired
    // by position, not by id, so a shape inserted early makes the ones after it differ too.
    void Members(const CPaint& a, const CPaint& b)
    {
        Int("member count", a.GetMemberCount(), b.GetMemberCount());
        for (int i = 0; i < std::min(a.GetMemberCount(), b.GetMemberCount()) && !Done(); ++i) {
            const CPaint* ma = a.GetMember(i);
            const CPaint* mb = b.GetMember(i);
            // The place names the id of the left member, or -1 if there is none; the position
            // counts from 1.
            Place place(*this,
                        "member " + std::to_string(i + 1) + " (id " + std::to_string(ma ? ma->ObjID() : -1)
                            + ")");
            // Two missing members agree; one missing member is reported, and neither pair can be
            // compared further.
            if (ma == nullptr || mb == nullptr) {
                Int("present", ma != nullptr, mb != nullptr);
                continue;
            }
            // The members come as const, while Shape hands them on to calls that need them
            // writable, such as SerializeCells in OleRecord.
            Shape(const_cast<CPaint&>(*ma), const_cast<CPaint&>(*mb));
        }
    }

    // The link a shape carries: its hyperlink, or a double-click to a page.
    std::string LinkOf(const CDrawing& drawing, const CPaint& shape) const
    {
        if (const CHyperlink* pLink = shape.GetHyperlink()) {
            std::string link = "type " + std::to_string(pLink->m_nLinkType);
            // The page is given by its position counted from 0, so the second page reads "page 1"
            // here although the place text calls it "page 2".
            if (pLink->m_nLinkType == LINK_PAGE)
                return link + " page " + std::to_string(PageIndex(drawing, pLink->m_nPage));
            link += " " + Text(pLink->m_strAddress) + " autoparse " + std::to_string(pLink->m_bUrlAutoParse);
            // The target page takes part only if the link says it has one; a leftover text without
            // the flag makes no difference.
            if (pLink->m_bHasTargetPage != 0)
                link += " target " + Text(pLink->m_strTargetPage);
            return link;
        }
        // Action 9 gives the same text as a hyperlink to that page, so a double-click to a page on
        // one side matches a page link on the other.
        if (shape.GetDblClickAction() == 9)
            return "type " + std::to_string(LINK_PAGE) + " page "
                + std::to_string(PageIndex(drawing, shape.GetDblClickTarget()));
        return "none";
    }

    // Compares what the shapes have in common, then branches on the type for text, pictures,
    // embedded objects and group members. Most fields are compared without asking Done, which is
    // left to Differ; the costly parts come after a check.
    void Shape(CPaint& a, CPaint& b)
    {
        // Nothing more is compared for two different types. The casts further down go by the left
        // shape's type alone and are valid for the right one only because of this return.
        if (a.GetType() != b.GetType()) {
            Int("Type", a.GetType(), b.GetType());
            return;
        }
        Int("ID", a.ObjID(), b.ObjID());
        Str("Name", a.GetName(), b.GetName());
        Str("Desc", a.GetDesc(), b.GetDesc());
        // Guides have few fields of their own to compare and leave here, before the formats and
        // rows.
        if (a.GetType() == SHAPE_GUIDE) {
            Guide(a, b);
            return;
        }
        Int("LayerInd", a.GetLayer(), b.GetLayer());
        Int("Protection", a.GetProtection(), b.GetProtection());
        // Only the four lowest bits are compared; differences in higher ones are ignored.
        Int("Misc bits", a.GetMisc() & 0xF, b.GetMisc() & 0xF);
        // Role 24 is turned into 0 on the left side only, since it is the reading that loses it. A
        // right document still holding 24 would be reported as "0 | 24".
        Int("Role", a.GetRole() == 24 ? 0 : a.GetRole(), b.GetRole());
        Int("ResizeBehaviour", a.GetResizeBehaviour(), b.GetResizeBehaviour());
        const std::string la = LinkOf(m_left, a);
        const std::string lb = LinkOf(m_right, b);
        if (la != lb)
            Differ("Hyperlink", la, lb);
        // Compared as the file writes them: several actions share one value.
        const int nAction = a.GetDblClickAction();
        // The action is left out where the left shape carries a link, which takes its place, and
        // for the two actions that are not carried over.
        if (la == "none" && nAction != 7 && nAction != 8)
            Int("DblClick (as written)", CXMLArch::MapDblClickToXml(nAction, a.GetType()),
                CXMLArch::MapDblClickToXml(b.GetDblClickAction(), b.GetType()));
        Fill(*a.GetFillRecord(), *b.GetFillRecord());
        Line(*a.GetLineFormat(), *b.GetLineFormat());
        Transform(*a.GetTransformCells(), *b.GetTransformCells());
        if (!a.Is2D()) {
            Int("2D", a.Is2D(), b.Is2D());
            Cell("BeginX", a.BeginX, b.BeginX);
            Cell("BeginY", a.BeginY, b.BeginY);
            Cell("EndX", a.EndX, b.EndX);
            Cell("EndY", a.EndY, b.EndY);
            // The glued shapes belong to different documents, so their ids are compared and not
            // the pointers; 0 stands for a free end.
            Int("ConnectBegin", a.GetConnectBegin() ? a.GetConnectBegin()->ObjID() : 0,
                b.GetConnectBegin() ? b.GetConnectBegin()->ObjID() : 0);
            Int("ConnectEnd", a.GetConnectEnd() ? a.GetConnectEnd()->ObjID() : 0,
                b.GetConnectEnd() ? b.GetConnectEnd()->ObjID() : 0);
            Int("ConnectTypeBegin", a.GetConnectTypeBegin(), b.GetConnectTypeBegin());
            Int("ConnectTypeEnd", a.GetConnectTypeEnd(), b.GetConnectTypeEnd());
        }
        if (a.GetType() == SHAPE_PATH || a.GetType() == SHAPE_CONNECTOR) {
            const CCell* pa = a.GetShowTextCell();
            const CCell* pb = b.GetShowTextCell();
            if (pa != nullptr && pb != nullptr)
                Cell("ShowText", *pa, *pb);
        }
        Rows(a, b);
        // Stops before texts, pixels and records are fetched, which would be wasted work once a
        // first difference is known.
        if (Done())
            return;
        if (a.GetType() == SHAPE_PATH || a.GetType() == SHAPE_CONNECTOR)
            TextOf(static_cast<CShape&>(a), static_cast<CShape&>(b));
        if (a.GetType() == SHAPE_RASTER)
            Raster(static_cast<CRasterPicture&>(a), static_cast<CRasterPicture&>(b));
        if (a.GetType() == SHAPE_METAFILE)
            Metafile(static_cast<CVectorPictureMF&>(a), static_cast<CVectorPictureMF&>(b));
        // Each shape is stored with its own document, and only whether the two records are equal
        // byte for byte is reported.
        if (a.GetType() == SHAPE_OLE)
            Int("embedded record", OleRecord(a, m_leftDoc) == OleRecord(b, m_rightDoc), 1);
        if (a.GetType() == SHAPE_GROUP && !Done())
            Members(a, b);
    }

    // Compares the direction, layer and pin of a guide. The direction is reduced to yes or no
    // first, so different non-zero values count as the same.
    void Guide(CPaint& a, CPaint& b)
    {
        Int("Horizontal", static_cast<CGuide&>(a).GetHorizontal() != 0,
            static_cast<CGuide&>(b).GetHorizontal() != 0);
        Int("LayerInd", a.GetLayer(), b.GetLayer());
        Cell("GPinX", a.GetTransformCells()->PinX, b.GetTransformCells()->PinX);
        Cell("GPinY", a.GetTransformCells()->PinY, b.GetTransformCells()->PinY);
    }

    // Whether the cell holds a plain value: a formula the file did not give
    // (glue made up on the way) changes the shape's behaviour, whatever its
    // value is now.
    void Plain(const char* pszField, const CCell& a, const CCell& b)
    {
        // Two cells with different formulas agree here; only a formula facing a plain value is
        // reported, with the formula's text on its side.
        if (a.IsPlainValue() != b.IsPlainValue())
            Differ(pszField, a.IsPlainValue() ? "plain" : Text(a.GetFormulaText()),
                   b.IsPlainValue() ? "plain" : Text(b.GetFormulaText()));
    }

    void Transform(const CTransformCells& a, const CTransformCells& b)
    {
        // The formulas of size and pin are checked ahead of the values, so a cell that gained a
        // formula and moved because of it is reported by the formula when only the first
        // difference is asked for.
        Plain("Width formula", a.Width, b.Width);
        Plain("Height formula", a.Height, b.Height);
        Plain("PinX formula", a.PinX, b.PinX);
        Plain("PinY formula", a.PinY, b.PinY);
        Cell("Width", a.Width, b.Width);
        Cell("Height", a.Height, b.Height);
        Cell("Angle", a.Angle, b.Angle);
        Cell("PinX", a.PinX, b.PinX);
        Cell("PinY", a.PinY, b.PinY);
        Cell("FlipX", a.FlipX, b.FlipX);
        Cell("FlipY", a.FlipY, b.FlipY);
        Cell("LocPinX", a.LocPinX, b.LocPinX);
        Cell("LocPinY", a.LocPinY, b.LocPinY);
    }

    // Compares the lists a shape may carry: connection points, controls, variables and actions for
    // each type that gets here, geometry sections for paths only. Entries are paired by position,
    // so their order counts.
    void Rows(CPaint& a, CPaint& b)
    {
        const CPaint& ca = a;
        const CPaint& cb = b;
        Int("connection points", ca.GetConnections().size(), cb.GetConnections().size());
        for (std::size_t i = 0;
             i < std::min(ca.GetConnections().size(), cb.GetConnections().size()) && !Done(); ++i) {
            Place place(*this, "connection " + std::to_string(i + 1));
            Cell("X", ca.GetConnections()[i]->X, cb.GetConnections()[i]->X);
            Cell("Y", ca.GetConnections()[i]->Y, cb.GetConnections()[i]->Y);
        }
        Int("controls", ca.GetControls().size(), cb.GetControls().size());
        for (std::size_t i = 0; i < std::min(ca.GetControls().size(), cb.GetControls().size()) && !Done();
             ++i) {
            Place place(*this, "control " + std::to_string(i + 1));
            const CShapeControl& x = *ca.GetControls()[i];
            const CShapeControl& y = *cb.GetControls()[i];
            Cell("X", x.X, y.X);
            Cell("Y", x.Y, y.Y);
            Cell("XDyn", x.XDyn, y.XDyn);
            Cell("YDyn", x.YDyn, y.YDyn);
            Cell("XBehaviour", x.XBehaviour, y.XBehaviour);
            Cell("YBehaviour", x.YBehaviour, y.YBehaviour);
            Str("Comment", x.m_strComment, y.m_strComment);
        }
        Int("variables", ca.GetVariables().size(), cb.GetVariables().size());
        for (std::size_t i = 0; i < std::min(ca.GetVariables().size(), cb.GetVariables().size()) && !Done();
             ++i) {
            Place place(*this, "variable " + std::to_string(i + 1));
            Cell("X", ca.GetVariables()[i]->X, cb.GetVariables()[i]->X);
            Cell("Y", ca.GetVariables()[i]->Y, cb.GetVariables()[i]->Y);
        }
        Int("actions", ca.GetActions().size(), cb.GetActions().size());
        for (std::size_t i = 0; i < std::min(ca.GetActions().size(), cb.GetActions().size()) && !Done();
             ++i) {
            Place place(*this, "action " + std::to_string(i + 1));
            const CShapeAction& x = *ca.GetActions()[i];
            const CShapeAction& y = *cb.GetActions()[i];
            // An action is compared by the text of its formula, not by a value, because the
            // formula says what the action does.
            Str("Action formula", x.Action.GetFormulaText(), y.Action.GetFormulaText());
            StrCell("Menu", x.Menu, y.Menu);
            StrCell("Prompt", x.Prompt, y.Prompt);
            Cell("Checked", x.Checked, y.Checked);
            Cell("Disabled", x.Disabled, y.Disabled);
        }
        if (a.GetType() != SHAPE_PATH)
            return;
        Int("sections", a.GetSectionCount(), b.GetSectionCount());
        for (int s = 0; s < std::min(a.GetSectionCount(), b.GetSectionCount()) && !Done(); ++s) {
            Place place(*this, "section " + std::to_string(s + 1));
            const CGeometry& ga = *a.GetSection(s);
            const CGeometry& gb = *b.GetSection(s);
            Cell("Visible", ga.Visible, gb.Visible);
            Cell("Filled", ga.Filled, gb.Filled);
            Int("rows", ga.GetRowCount(), gb.GetRowCount());
            for (int r = 0; r < std::min(ga.GetRowCount(), gb.GetRowCount()) && !Done(); ++r) {
                Place row(*this, "row " + std::to_string(r + 1));
                CGeometryRow& ra = *ga.GetRow(r);
                CGeometryRow& rb = *gb.GetRow(r);
                Int("kind", ra.GetKind(), rb.GetKind());
                // Names for the cells of a row by their index. A row kind with more than six cells
                // would need more names here, as the loop below indexes this array by cell number.
                static const char* const kCells[] = {"X", "Y", "A", "B", "C", "D"};
                // Each kind stores its own cells (a line keeps its A and B
                // in memory only, remade when it is recalculated); the
                // stored ones both rows have are compared.
                for (int c = 0; c < GetRowElementCellCount(ra.GetKind()) && !Done(); ++c) {
                    // Either row may lack a cell, above all when the two kinds differ and the
                    // count was taken from the left one; such a cell is skipped.
                    const CCell* pa = ra.GetCell(c);
                    const CCell* pb = rb.GetCell(c);
                    if (pa != nullptr && pb != nullptr)
                        Cell(kCells[c], *pa, *pb);
                }
            }
        }
    }

    // Compares the text first, then its format and runs. A shape without a text block counts as
    // having an empty text, so it agrees with one whose block is empty, and nothing further is
    // compared for that pair.
    void TextOf(CShape& a, CShape& b)
    {
        const CTextBlock* pa = a.FindTextBlock();
        const CTextBlock* pb = b.FindTextBlock();
        const CString ta = pa ? pa->GetText() : CString();
        const CString tb = pb ? pb->GetText() : CString();
        Str("Text", ta, tb);
        if (Done() || pa == nullptr || pb == nullptr)
            return;
        CTextBlock& ba = const_cast<CTextBlock&>(*pa);
        CTextBlock& bb = const_cast<CTextBlock&>(*pb);
        Place place(*this, "text");
        BlockFormat(*ba.GetFormat(), *bb.GetFormat());
        auto& ra = ba.GetCharacterRuns();
        auto& rb = bb.GetCharacterRuns();
        Int("character runs", ra.size(), rb.size());
        for (std::size_t i = 0; i < std::min(ra.size(), rb.size()) && !Done(); ++i) {
            Place run(*this, "character run " + std::to_string(i + 1));
            // The end of each run is compared along with its format, so the same formats spread
            // over different stretches of the text do not pass as equal.
            Int("end", ra[i]->m_nEnd, rb[i]->m_nEnd);
            Font("Font", ra[i]->Font.GetValue(), rb[i]->Font.GetValue());
            Cell("Size", ra[i]->Size, rb[i]->Size);
            Cell("Color", ra[i]->Color, rb[i]->Color);
            Cell("CharStyle", ra[i]->CharStyle, rb[i]->CharStyle);
        }
        auto& pra = ba.GetParagraphRuns();
        auto& prb = bb.GetParagraphRuns();
        Int("paragraph runs", pra.size(), prb.size());
        for (std::size_t i = 0; i < std::min(pra.size(), prb.size()) && !Done(); ++i) {
            Place run(*this, "paragraph run " + std::to_string(i + 1));
            Int("end", pra[i]->m_nEnd, prb[i]->m_nEnd);
            Cell("HAlign", pra[i]->HAlign, prb[i]->HAlign);
            Cell("LeftInd", pra[i]->LeftInd, prb[i]->LeftInd);
            Cell("RightInd", pra[i]->RightInd, prb[i]->RightInd);
            Cell("FirstInd", pra[i]->FirstInd, prb[i]->FirstInd);
        }
    }

    void Raster(CRasterPicture& a, CRasterPicture& b)
    {
        Int("bitmap", a.GetBitmap() != nullptr, b.GetBitmap() != nullptr);
        if (Done() || a.GetBitmap() == nullptr || b.GetBitmap() == nullptr)
            return;
        // The two documents must not share one bitmap handle: each is expected to have a copy of
        // its own, so the same handle on both sides counts as a difference.
        Int("own bitmap", a.GetBitmap() != b.GetBitmap(), 1);
        BITMAP ma{};
        BITMAP mb{};
        ::GetObject(a.GetBitmap(), sizeof ma, &ma);
        ::GetObject(b.GetBitmap(), sizeof mb, &mb);
        Int("bitmap width", ma.bmWidth, mb.bmWidth);
        Int("bitmap height", ma.bmHeight, mb.bmHeight);
        // A first difference in size ends the check before the pixels are copied.
        if (Done())
            return;
        // Compared as 32-bit pixels whatever depth each was stored in.
        Int("pixels", Pixels(a.GetBitmap(), ma) == Pixels(b.GetBitmap(), mb), 1);
    }

    static std::vector<BYTE> Pixels(HBITMAP hBitmap, const BITMAP& info)
    {
        // Room for bmHeight rows of bmWidthBytes each: a bitmap of 2 x 2 pixels at 32 bits has 8
        // bytes a row and needs 16. The cast comes before the multiplication so that it is done in
        // size_t and not in 32 bits.
        std::vector<BYTE> bits(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight);
        ::GetBitmapBits(hBitmap, static_cast<LONG>(bits.size()), bits.data());
        return bits;
    }

    void Metafile(CVectorPictureMF& a, CVectorPictureMF& b)
    {
        Int("metafile", a.GetMetafile() != nullptr, b.GetMetafile() != nullptr);
        if (Done() || a.GetMetafile() == nullptr || b.GetMetafile() == nullptr)
            return;
        // The records are compared byte for byte, so two metafiles that draw the same picture with
        // different records count as different.
        Int("metafile bytes", Bits(a.GetMetafile()) == Bits(b.GetMetafile()), 1);
    }

    static std::vector<BYTE> Bits(HENHMETAFILE hMetafile)
    {
        // Called with no buffer, GetEnhMetaFileBits returns the number of bytes needed, which
        // sizes the vector; the second call fills it. If the first call fails it returns 0 and the
        // result stays empty.
        std::vector<BYTE> bits(::GetEnhMetaFileBits(hMetafile, 0, nullptr));
        if (!bits.empty())
            ::GetEnhMetaFileBits(hMetafile, static_cast<UINT>(bits.size()), bits.data());
        return bits;
    }

    // The object's record as the exchange file holds it.
    static std::vector<BYTE> OleRecord(CPaint& shape, CVelmoraDoc& doc)
    {
        CMemFile file(4096);
        CArchive ar(&file, CArchive::store, 4096);
        // Set before the shape is stored, so that code reached from SerializeCells finds the
        // document the shape belongs to.
        ar.m_pDocument = &doc;
        // Both shapes are stored with the same second argument; records made with different ones
        // could not be compared.
        shape.SerializeCells(ar, 37);
        // Closing writes out what the archive still has in its buffer. Taking the length before
        // that could miss the end of the record.
        ar.Close();
        std::vector<BYTE> record(file.GetLength());
        // The position is at the end after writing, so it goes back to the start before the bytes
        // are read.
        file.SeekToBegin();
        if (!record.empty())
            file.Read(record.data(), static_cast<UINT>(record.size()));
        return record;
    }

    bool m_bAll;
    // Held by reference, like the documents: the list must outlive the walk, which it does in the
    // two functions below, where the Walk is a temporary.
    const PaletteEntries& m_palette;
    CVelmoraDoc& m_leftDoc;
    CVelmoraDoc& m_rightDoc;
    CDrawing& m_left;
    CDrawing& m_right;
    std::vector<std::string> m_places;
    std::string m_result;
};

}  // namespace

// Returns an empty string when the documents agree, otherwise a single line with the place, the
// field and both values.
std::string FirstDifference(CVelmoraDoc& left, CVelmoraDoc& right, const PaletteEntries& palette)
{
    return Walk(left, right, false, palette).Run();
}

// As FirstDifference, but each difference gets a line of its own, joined by line breaks with none
// at the end.
std::string AllDifferences(CVelmoraDoc& left, CVelmoraDoc& right, const PaletteEntries& palette)
{
    return Walk(left, right, true, palette).Run();
}

// Collects the palette indexes a saved file mentions, for use as the palette argument of the
// comparisons. It searches the plain text for the mark exactly as spelled here, with single quotes
// and IX as the first attribute; atoi then reads the digits behind it and stops at the closing
// quote, so an entry with IX='12' gives 12. For a file without entries the list holds -1, which
// matches no index from 0 to 255, while an empty list would have the whole palette compared.
PaletteEntries WrittenPaletteEntries(const std::string& file)
{
    PaletteEntries entries;
    const std::string mark = "<ColorEntry IX='";
    for (std::size_t nAt = file.find(mark); nAt != std::string::npos; nAt = file.find(mark, nAt + 1))
        entries.push_back(std::atoi(file.c_str() + nAt + mark.size()));
    // A file without entries still compares none of them.
    if (entries.empty())
        entries.push_back(-1);
    return entries;
}

}  // namespace xmlimport
