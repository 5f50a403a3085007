// The document-level elements: properties, settings, default styles, layers
// and pages.
#include <cmath>
#include <cstdio>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/NumberText.h"
#include "xml/XmlArch.h"
#include "xml/XmlNesting.h"
#include "xml/XmlNumbers.h"
#include "xml/XmlText.h"

namespace {

// The drawing's and the print setup's landscape (portrait is 1).
constexpr int kLandscape = 2;

// The position in this table is the document's measure index, from 0 for "Yard" to 13 for
// "Radian". Reordering or inserting names would change the unit written for existing drawings.
constexpr const char* kUnitNames[] = {
    "Yard", "Foot", "FootInch", "FootFractInch", "Inch",   "FractInch", "Meter",
    "Cm",   "Mm",   "Km",       "Mile",          "Degree", "Point",     "Radian"};

}  // namespace

// Returns null for an index outside the table, 14 or -1 for example, so the result must be tested
// before use.
const char* CXMLArch::GetUnitName(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(kUnitNames)))
        return nullptr;
    return kUnitNames[nIndex];
}

// Has to run before the pages are written: it clears the record of used colours, and marks set by
// shapes earlier would be lost. The default settings then set the first marks.
void CXMLArch::WriteDocumentProperties()
{
    std::fill(m_UsedColors.begin(), m_UsedColors.end(), false);
    OpenStart("DocumentProperties");
    CloseStart();
    WriteDocumentInfo();
    WritePageSettings();
    WriteDocumentSettings();
    WriteDefaultSettings();
    EndContainer("DocumentProperties");
}

void CXMLArch::WriteDocumentInfo()
{
    const std::pair<const char*, CString> texts[] = {
        {"Title", m_pDrawing->GetTitle()},   {"Subject", m_pDrawing->GetSubject()},
        {"Author", m_pDrawing->GetAuthor()}, {"Company", m_pDrawing->GetCompany()},
        {"Desc", m_pDrawing->GetDesc()},
    };
    for (const auto& [pszName, strText] : texts) {
        // An empty property gets no element at all, so its absence from the file stands for empty
        // text.
        if (!strText.IsEmpty())
            ValueText(pszName, strText);
    }
}

void CXMLArch::WritePageSettings()
{
    OpenStart("PageSettings");
    CloseStart();
    ValueInt("PageSizeType", m_pDrawing->GetPageSizeType());
    ValueGeneral("PageWidth", m_pDrawing->GetPageWidth());
    ValueGeneral("PageHeight", m_pDrawing->GetPageHeight());
    // Only the value 2 sets the flag; portrait and any unexpected value come out as not landscape.
    ValueFlag("PageOrientation", m_pDrawing->GetPageOrientation() == kLandscape);
    EndContainer("PageSettings");
}

void CXMLArch::WriteDocumentSettings()
{
    OpenStart("DocumentSettings");
    CloseStart();
    // A unit index a damaged file left out of range writes no unit: a
    // reader keeps its own.
    if (const char* pszUnit = GetUnitName(m_pDrawing->GetMeasureIndex()))
        ValueRaw("Units", pszUnit);
    ValueStart("Scale");
    // Type 1 is the metric scale; every other type is written as custom, together with its two
    // sides as text.
    if (m_pDrawing->GetScaleType() == 1) {
        Attribute("Type", "Metric");
    } else {
        Attribute("Type", "Custom");
        // The right side comes first: a right side of "1" and a left side of "50" give "1:50".
        AttributeText("Custom", m_pDrawing->GetScaleRight() + ":" + m_pDrawing->GetScaleLeft());
    }
    *m_pOut += '>';
    // The numeric value of the scale follows for both types, so the element carries it whether or
    // not there is a "Custom" text.
    xmlform::AppendGeneral(*m_pOut, m_pDrawing->GetScaleCell()->GetValue());
    ValueEnd("Scale");
    ValueInt("UndoDepth", m_pDrawing->GetUndoHistory()->GetMaxDepth());
    ValueInt("SnapSettings", platform::DoubleToInt(m_pDrawing->GetSnapSensitive()));
    // The offsets are attributes of an element without content. It closes itself with "/>", which
    // is why no ValueEnd follows.
    ValueStart("ShadowOffset");
    *m_pOut += " X='";
    xmlform::AppendGeneral(*m_pOut, m_pDrawing->GetShadowOffsetX());
    *m_pOut += "' Y='";
    xmlform::AppendGeneral(*m_pOut, m_pDrawing->GetShadowOffsetY());
    *m_pOut += "'/>\r\n";
    EndContainer("DocumentSettings");
}

// Writes the formats as bare values, without the formula and error attributes that WriteCell gives
// a shape's cells. Colours of the line, fill and character defaults are marked as used here, even
// if no shape has them.
void CXMLArch::WriteDefaultSettings()
{
    OpenStart("DefaultSettings");
    CloseStart();

    const CLineFormat& line = *m_pDrawing->GetDefaultLine();
    OpenStart("LinePen");
    CloseStart();
    ValueUnsigned("LinePattern", line.LinePattern);
    ValueUnsigned("LineWeight", line.LineWeight);
    ValueUnsigned("LineColor", line.LineColor);
    EndContainer("LinePen");
    MarkColorUsed(line.LineColor);
    ValueUnsigned("LineBegin", line.LineBegin);
    ValueUnsigned("LineEnd", line.LineEnd);
    ValueUnsigned("LineEndSize", line.LineEndSize);

    const CFillRecord& fill = *m_pDrawing->GetDefaultFillRecord();
    MarkFillColors(fill);
    OpenStart("Fill");
    CloseStart();
    ValueUnsigned("PatColor", fill.FillPatColor);
    ValueUnsigned("Pattern", fill.FillPattern);
    ValueUnsigned("Color", fill.FillColor.GetValue());
    EndContainer("Fill");
    OpenStart("Shadow");
    CloseStart();
    ValueUnsigned("PatColor", fill.ShadowPatColor);
    ValueUnsigned("Pattern", fill.ShadowPattern);
    ValueUnsigned("Color", fill.ShadowColor);
    EndContainer("Shadow");

    const CParagraphRun& para = *m_pDrawing->GetDefaultParagraph();
    OpenStart("Paragraph");
    CloseStart();
    ValueUnsigned("HAlign", para.HAlign.GetValue());
    ValueGeneral("LeftInd", para.LeftInd.GetValue());
    ValueGeneral("RightInd", para.RightInd.GetValue());
    ValueGeneral("FirstInd", para.FirstInd.GetValue());
    EndContainer("Paragraph");

    // The default character format is the file's first font user: its face
    // is entry 1 of "Fonts".
    const CCharacterRun& chr = *m_pDrawing->GetDefaultCharacter();
    const int nFont = chr.Font.GetValue();
    // This call has a lasting effect: it enters the face in m_Faces if it is not there yet. Moving
    // it after other font users would change the numbers in the file.
    const int nNumber = FontNumber(nFont);
    MarkColorUsed(chr.Color.GetValue());
    OpenStart("Character");
    CloseStart();
    ValueUnsigned("Size", chr.Size.GetValue());
    ValueUnsigned("Color", chr.Color.GetValue());
    ValueUnsigned("CharStyle", chr.CharStyle.GetValue());
    ValueUnsigned("Language", m_pDrawing->GetFontFace(nFont).GetCharSet());
    ValueUnsigned("Font", chr.Font.IsLocked() ? static_cast<long long>(nFont) + 1 : nNumber);
    EndContainer("Character");

    const CTextBlockFormat& block = *m_pDrawing->GetDefaultTextBlock();
    OpenStart("TextBlock");
    CloseStart();
    ValueUnsigned("VAlign", block.VerticalAlign.GetValue());
    ValueGeneral("TopMargin", block.TopMargin.GetValue());
    ValueGeneral("BottomMargin", block.BottomMargin.GetValue());
    ValueUnsigned("TextBkgnd", block.TextBkgnd.GetValue());
    ValueGeneral("LeftMargin", block.LeftMargin.GetValue());
    ValueGeneral("RightMargin", block.RightMargin.GetValue());
    EndContainer("TextBlock");

    EndContainer("DefaultSettings");
}

void CXMLArch::WriteLayers()
{
    OpenStart("Layers");
    CloseStart();
    // The layers are a fixed set and all of them are written. The one-based "IX" is what
    // "LayerInd" of a shape refers to, which is the shape's layer plus one; both must keep the
    // same shift.
    for (int i = 0; i < CDrawing::kLayerCount; ++i) {
        const CLayer& layer = *m_pDrawing->GetLayer(i);
        OpenStart("Layer");
        AttributeInt("IX", i + 1);
        AttributeInt("Visible", layer.Visible);
        AttributeInt("Locked", layer.Locked);
        AttributeInt("Colored", layer.Colored);
        CloseStart();
        ValueText("LayerName", layer.LayerName);
        std::string rgb;
        xmlform::AppendRgb(rgb, layer.Color);
        ValueRaw("Color", rgb);
        EndContainer("Layer");
    }
    EndContainer("Layers");
}

void CXMLArch::WritePages()
{
    // A drawing without pages gets no "Pages" element, rather than an empty one.
    if (m_pDrawing->GetPageCount() == 0)
        return;
    OpenStart("Pages");
    CloseStart();
    // Every page, an empty one too: a round trip keeps the pages and their
    // names.
    for (int i = 0; i < m_pDrawing->GetPageCount(); ++i) {
        if (const CPage* pPage = m_pDrawing->GetPage(i))
            WritePage(*pPage);
    }
    EndContainer("Pages");
}

void CXMLArch::WritePage(const CPage& page)
{
    OpenStart("Page");
    // The id is shifted by one, the same shift WriteHyperlinkAndDblClick applies to the page
    // number of a link.
    AttributeInt("ID", static_cast<long long>(page.GetID()) + 1);
    if (!page.GetName().IsEmpty())
        AttributeText("Name", page.GetName());
    CloseStart();
    if (const CGroup* pRoot = page.GetRootGroup()) {
        WriteMemberLists(*pRoot);
    } else {
        // A page without a root group still gets both lists, empty, so every "Page" element has
        // the same structure.
        OpenStart("Services");
        CloseStart();
        EndContainer("Services");
        OpenStart("Shapes");
        CloseStart();
        EndContainer("Shapes");
    }
    EndContainer("Page");
}

// Writes the two member lists of a group: guides under "Services", then everything else under
// "Shapes". The caller opens and closes the element around them; those of nested groups are opened
// and closed here.
void CXMLArch::WriteMemberLists(const CPaint& parent)
{
    // Groups within groups are walked with a list of open levels, not by
    // calling this again: the depth of a damaged or much-grouped drawing
    // never reaches the stack.
    struct Level {
        // The group whose "Shapes" list is open. It is only pointed to, so the drawing must not
        // change during the walk.
        const CPaint* pParent;
        int nNext;  // the next member to look at for "Shapes"
    };
    std::vector<Level> levels;
    // Starts a group's lists: the guides are written in full, then "Shapes" is opened and left
    // open. The pushed level stands for that open element, and the loop below closes it.
    auto open = [&](const CPaint& group) {
        OpenStart("Services");
        CloseStart();
        for (int i = 0; i < group.GetMemberCount(); ++i) {
            CPaint* pMember = group.GetMember(i);
            // The sub-id is the place among all members, counted across both lists. For the
            // members guide, path, guide, "Services" holds 1 and 3 and "Shapes" holds 2.
            if (pMember != nullptr && pMember->GetType() == SHAPE_GUIDE)
                WriteShape(*pMember, i + 1);
        }
        EndContainer("Services");
        OpenStart("Shapes");
        CloseStart();
        levels.push_back({&group, 0});
    };
    open(parent);
    while (!levels.empty()) {
        // This refers to the group itself and not to the entry in the vector, so it stays valid
        // when open() pushes a level and the vector moves.
        const CPaint& group = *levels.back().pParent;
        // Advanced before the member is looked at, so that skipping a member cannot loop forever,
        // and a return from a nested group goes on with the member after it.
        const int i = levels.back().nNext++;
        if (i >= group.GetMemberCount()) {
            EndContainer("Shapes");
            levels.pop_back();
            // The group whose lists these were ends with them.
            if (!levels.empty())
                EndContainer("Shape");
            continue;
        }
        CPaint* pMember = group.GetMember(i);
        if (pMember == nullptr || pMember->GetType() == SHAPE_GUIDE)
            continue;
        // The member is a group nested levels.size() deep: past the bound the
        // reader would refuse the file, so none is written.
        if (pMember->GetType() == SHAPE_GROUP
            && levels.size() > static_cast<std::size_t>(xmlnesting::kMaxGroups)) {
            // With a bound of 2, a group one or two levels deep passes and a third level throws.
            // Groups without members count too. By then the part before this group has already
            // been appended to the output.
            char szText[96];
            std::snprintf(szText, sizeof szText, "Groups nest deeper than %d levels", xmlnesting::kMaxGroups);
            throw ErrTooDeep(szText);
        }
        // Only a group with members opens a new level. An empty one goes through WriteShape like
        // any other member.
        if (pMember->GetType() == SHAPE_GROUP && pMember->GetMemberCount() > 0) {
            OpenStart("Shape");
            WriteShapeAttributes(*pMember, i + 1, "Group");
            WriteShapeSections(*pMember);
            // The "Shape" element stays open here; it is closed when the level pushed by this call
            // runs out of members.
            open(*pMember);
        } else {
            WriteShape(*pMember, i + 1);
        }
    }
}
