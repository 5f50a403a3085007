// CShape: what it gives the HTML export (its image-map areas and its text),
// fitting the text box to the text, and taking over another text block.
#include <climits>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ImageMapPolygons.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/RowGeometry.h"

namespace {

// The scale of a length of the source's owner in this shape's size along one
// side; unscaled when either size is missing, so that no infinite or NaN
// value reaches a cell.
double SideRatio(double dThis, double dSource)
{
    return dSource != 0.0 ? dThis / dSource : 1.0;
}

}  // namespace

int CShape::WriteImageMapArea(CString& strOut, const CString& strBaseName, const CString&,
                              const CHtmlExportContext& context, const CDPoint& origin, const CDPoint& scale)
{
    if (CheckLayer(CViewContext::kLayerHidden) || GetNonPrinting())
        return 0;
    CString strAttributes;
    if (!BuildAreaAttributes(strAttributes, strBaseName, context))
        return 0;

    std::vector<ImageMapPolygon> polygons;
    if (m_LineFormat.LinePattern != 0 || m_Fill.FillPattern != 0) {
        const double factors[2] = {scale.x, scale.y};
        for (const auto& pSection : m_Geometries) {
            if (!pSection->Visible.GetValue())
                continue;
            DevicePointList list;
            POINT last = {INT_MIN, INT_MIN};
            for (int j = 0; j < pSection->GetRowCount(); ++j)
                pSection->GetRow(j)->AppendDevicePoints(&list, &last, &origin, factors);
            polygons.emplace_back(list.GetData(), list.GetData() + list.GetSize());
        }
    }
    if (GetShowText() && m_pTextBlock && !m_pTextBlock->GetText().IsEmpty()) {
        m_pTextBlock->LayoutText(nullptr);
        const double factors[2] = {scale.x, scale.y};
        DevicePointList list;
        m_pTextBlock->AppendTextPolygon(&list, origin, factors);
        polygons.emplace_back(list.GetData(), list.GetData() + list.GetSize());
    }
    RemoveContainedPolygons(polygons);

    // The answer says whether a line went out: a shape with neither a drawn
    // outline nor text writes none, and its group must not count it.
    int nWritten = 0;
    for (const ImageMapPolygon& polygon : polygons) {
        if (polygon.empty())
            continue;
        CString strLine = "<AREA SHAPE=POLY COORDS=\"";
        CString strPoint;
        for (size_t i = 0; i < polygon.size(); ++i) {
            strPoint.Format(i == 0 ? "%d,%d" : ",%d,%d", polygon[i].x, polygon[i].y);
            strLine += strPoint;
        }
        strPoint.Format("\" %s>\r\n", static_cast<LPCTSTR>(strAttributes));
        strLine += strPoint;
        strOut += strLine;
        nWritten = 1;
    }
    return nWritten;
}

void CShape::WriteTextExport(CString& strOut)
{
    if (CheckLayer(CViewContext::kLayerHidden) || GetNonPrinting())
        return;
    if (!GetShowText() || !m_pTextBlock || m_pTextBlock->GetText().IsEmpty())
        return;
    strOut += "\r\n";
    strOut += m_pTextBlock->GetText();
}

void CShape::RefreshText(int)
{
    const BOOL bFixedSize = m_Xform.Width.IsPlainValue() || m_Xform.Height.IsPlainValue();
    if (!bFixedSize || !m_pTextBlock || m_pTextBlock->GetText().IsEmpty())
        return;
    Invalidate();
    m_pTextBlock->GrowBoxToText(m_Xform.Width.IsPlainValue(), m_Xform.Height.IsPlainValue());
    FitTextBlock();
}

CTextBlock* CShape::ReplaceTextBlock(const CTextBlock* pSource)
{
    if (pSource == nullptr)
        return MakeTextBlock();
    // The text, its character and paragraph runs and the block format are
    // the source's; the placement below is settled against this shape.
    auto pNew = std::make_unique<CTextBlock>(this, FALSE);
    pNew->CopyFrom(*pSource);

    double ratioX = 1.0;
    double ratioY = 1.0;
    if (const CPaint* pSourceOwner = pSource->GetOwner()) {
        const CTransformCells& source = *pSourceOwner->GetTransformCells();
        ratioX = SideRatio(m_Xform.Width.GetValue(), source.Width.GetValue());
        ratioY = SideRatio(m_Xform.Height.GetValue(), source.Height.GetValue());
    }
    CTextBlock* pOld = MakeTextBlock();
    pNew->TextWidth.Copy(pOld->TextWidth);
    pNew->TextHeight.Copy(pOld->TextHeight);
    // A formula the present block holds stays; a plain value is the
    // source's, its lengths scaled to this shape.
    struct Placement {
        CDoubleCell CTextBlock::*pCell;
        double dRatio;
    };
    const Placement placements[] = {
        {&CTextBlock::TextAngle, 1.0},      {&CTextBlock::TextOriginX, ratioX},
        {&CTextBlock::TextOriginY, ratioY}, {&CTextBlock::TextPinX, ratioX},
        {&CTextBlock::TextPinY, ratioY},
    };
    for (const Placement& placement : placements) {
        CDoubleCell& cell = (*pNew).*placement.pCell;
        const CDoubleCell& present = (*pOld).*placement.pCell;
        if (present.IsFormula())
            cell.Copy(present);
        else
            cell.SetValue(((*pSource).*placement.pCell).GetValue() * placement.dRatio);
    }
    pNew->SetTransform(pOld->GetTransform());
    m_pTextBlock = std::move(pNew);
    return m_pTextBlock.get();
}
