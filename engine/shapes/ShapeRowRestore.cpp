// CShape: trimming a section and putting rows back. The undo engine cuts a
// section down (SetSectionClosed) after collecting records for the rows that
// leave (CollectSectionPoints), and puts recorded rows back with the frame
// the shape had when they left (RebuildGeometry), for trims and for vertex
// deletions alike.
#include <algorithm>
#include <climits>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"

void CUndoRowPoints::CopyFrom(const CUndoRowPoints& source)
{
    m_nSection = source.m_nSection;
    m_Size = source.m_Size;
    m_Pin = source.m_Pin;
    m_Offset = source.m_Offset;
    m_ParentPoint = source.m_ParentPoint;
    m_MovePoint = source.m_MovePoint;
    std::copy(std::begin(source.m_Carried), std::end(source.m_Carried), std::begin(m_Carried));
    m_bClosed = source.m_bClosed;
    m_bSecondFlag = source.m_bSecondFlag;
    m_nRow = source.m_nRow;
}

void CShape::SaveFrame(CDPoint& size, CDPoint& pin, CDPoint& offset, CDPoint& parentPoint) const
{
    const CTransformCells& x = m_Xform;
    size = CDPoint(x.Width.GetValue(), x.Height.GetValue());
    pin = CDPoint(x.PinX.GetValue(), x.PinY.GetValue());
    offset = GetLocPinCache();
    LocalToParent(parentPoint, CTransform(), CDPoint(0.0, 0.0));
}

void CShape::CollectSectionPoints(std::vector<std::unique_ptr<CUndoRowPoints>>& out, int nSection,
                                  int nDirection, int nKeep)
{
    const CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr)
        return;
    int n = pSection->GetRowCount();
    if (nKeep < 1 || nKeep > n)
        return;
    // Direction 1 trims the rows after the start (which then takes the
    // first kept vertex, so the undo needs its old place); any other
    // direction trims from the end, as SetSectionClosed does.
    const bool bFront = nDirection == 1;
    int nIndex = bFront ? 1 : n - 1;
    CDPoint start;
    int nSaved = -1;
    if (bFront) {
        const CGeometryRow* pStart = pSection->GetRow(0);
        start = CDPoint(pStart->X.GetValue(), pStart->Y.GetValue());
        nSaved = 0;
    }
    std::vector<std::unique_ptr<CUndoRowPoints>> collected;
    for (; n > nKeep; --n) {
        auto pRecord = std::make_unique<CUndoRowPoints>();
        SaveFrame(*pRecord);
        pRecord->m_nSection = nSection;
        pRecord->m_MovePoint = start;
        pRecord->m_Carried[0] = nSaved;
        // The row it is for; SetSectionClosed hands that row over.
        pRecord->m_nRow = nIndex;
        if (bFront) {
            collected.push_back(std::move(pRecord));
            ++nIndex;
        } else {
            collected.insert(collected.begin(), std::move(pRecord));
            --nIndex;
        }
    }
    if (collected.empty())
        return;
    CUndoRowPoints& last = *collected.back();
    last.m_bClosed = pSection->IsClosed() ? 1 : 0;
    last.m_bSecondFlag = pSection->Filled.GetValue();
    if (IsSectionClosed(pSection))
        last.m_Carried[2] = pSection->GetLastRowIndex();
    for (auto& pRecord : collected)
        out.push_back(std::move(pRecord));
}

BOOL CShape::SetSectionClosed(int nSection, int nDirection, int nKeep, BOOL bDelete,
                              const std::vector<CUndoRowPoints*>* pRecords)
{
    CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr || nKeep < 1 || nKeep > pSection->GetRowCount())
        return TRUE;
    Invalidate();
    const int n = pSection->GetRowCount();
    CTransformCells& x = m_Xform;
    if (IsSectionClosed(pSection)) {
        CGeometryRow* pLast = pSection->GetLastRow();
        SetCellFromCell(&pLast->X, &x.Width);
        SetCellFromCell(&pLast->Y, &x.Height);
    }
    pSection->SetClosed(FALSE);
    pSection->Filled.SetValue(0);

    // Rows keep their old row index while they are out.
    std::vector<std::unique_ptr<CGeometryRow>> leaving;
    if (nDirection == 1) {
        if (n > nKeep) {
            CGeometryRow* pStart = pSection->GetRow(0);
            const CGeometryRow* pFirstKept = pSection->GetRow(n - nKeep);
            pStart->X.SetValue(pFirstKept->X.GetValue());
            pStart->Y.SetValue(pFirstKept->Y.GetValue());
            pStart->UpdateRelativeFactors();
        }
        for (int i = 0; i < n - nKeep; ++i) {
            DropRowReferences(nSection, 1);
            leaving.push_back(pSection->TakeRow(1));
        }
        pSection->RenumberRows(1);
        if (CGeometryRow* pNext = pSection->GetRow(1)) {
            pNext->UpdateGeometry();
            pNext->RecomputeSamples();
        }
    } else {
        for (int j = n - 1; j >= nKeep; --j) {
            DropRowReferences(nSection, j);
            leaving.push_back(pSection->TakeRow(j));
        }
    }
    for (std::unique_ptr<CGeometryRow>& pRow : leaving) {
        if (m_pCurRow == pRow.get())
            m_pCurRow = nullptr;
        pRow->ClearPoints();
        if (bDelete || pRecords == nullptr)
            continue;
        // Each record collected for this row takes it; a row without one
        // is freed below.
        for (CUndoRowPoints* pRecord : *pRecords) {
            if (pRecord != nullptr && !pRecord->m_pRow && pRecord->m_nSection == nSection
                && pRecord->m_nRow == pRow->GetRowIndex()) {
                pRecord->m_pRow = std::move(pRow);
                break;
            }
        }
    }
    leaving.clear();
    ResetTransformFormulas();
    AddFlags(kUpdRowRecalc);
    return TRUE;
}

void CShape::RebuildGeometry(const std::vector<CUndoRowPoints*>& records)
{
    // The section of the first record's row; records of another section,
    // or without rows, keep what they hold.
    std::vector<CUndoRowPoints*> list;
    for (CUndoRowPoints* pRecord : records) {
        if (pRecord == nullptr || !pRecord->m_pRow)
            continue;
        if (list.empty() || pRecord->m_pRow->GetSectionIndex() == list.front()->m_pRow->GetSectionIndex())
            list.push_back(pRecord);
    }
    if (list.empty())
        return;
    const int nSection = list.front()->m_pRow->GetSectionIndex();
    CGeometry* pSection = GetSection(nSection);
    // Rows whose section is gone stay with their records.
    if (pSection == nullptr)
        return;
    // The frame to restore, read before any record gives up its rows.
    CUndoRowPoints first;
    first.CopyFrom(*list.front());

    Invalidate();
    if (m_Context != nullptr)
        m_Context->QueueShapeUpdate(this);
    const bool bFrame = !GetLockCalcWH() && Is2D();
    CTransformCells& x = m_Xform;
    if (bFrame) {
        // The rows go back into the frame they were recorded in: its origin
        // lies at o in the present one.
        CDPoint o;
        ParentToLocal(o, CTransform(), first.m_ParentPoint);
        MoveRowsBy(CDPoint(0.0 - o.x, 0.0 - o.y));
        SetPinAndSize(first.m_Pin, first.m_Size, first.m_Offset);
        SetParentTransform(m_ParentTransform);
    }

    int nFirst = INT_MAX;
    int nCount = 0;
    for (const CUndoRowPoints* pRecord : list) {
        for (const CGeometryRow* pRow : {pRecord->m_pSecondRow.get(), pRecord->m_pRow.get()}) {
            if (pRow != nullptr) {
                nFirst = std::min(nFirst, pRow->GetRowIndex());
                ++nCount;
            }
        }
    }
    for (int j = std::max(nFirst, 0); j < pSection->GetRowCount(); ++j)
        pSection->GetRow(j)->SetRowIndex(j + nCount);

    for (CUndoRowPoints* pRecord : list) {
        for (std::unique_ptr<CGeometryRow>* pSlot : {&pRecord->m_pSecondRow, &pRecord->m_pRow}) {
            if (!*pSlot)
                continue;
            CGeometryRow* pRow = pSlot->get();
            pRow->SetOwner(this);
            pRow->SetSectionIndex(nSection);
            pSection->InsertRowAt(pRow->GetRowIndex(), std::move(*pSlot));
        }
        if (CGeometryRow* pSaved = pSection->GetRow(pRecord->m_Carried[0])) {
            pSaved->X.SetValue(pRecord->m_MovePoint.x);
            pSaved->Y.SetValue(pRecord->m_MovePoint.y);
            pSaved->UpdateRelativeFactors();
            pSaved->RelativizeXY();
        }
        if (CGeometryRow* pBound = pSection->GetRow(pRecord->m_Carried[1])) {
            SetCellFromCell(&pBound->X, &x.Width);
            SetCellFromCell(&pBound->Y, &x.Height);
        }
        // Closing formulas mean something on the last row only.
        if (pRecord->m_Carried[2] >= 0 && pRecord->m_Carried[2] == pSection->GetLastRowIndex()) {
            CGeometryRow* pLast = pSection->GetLastRow();
            DropCellReference(&pLast->X);
            DropCellReference(&pLast->Y);
            pSection->WriteClosingFormulas(nSection, this);
        }
        pSection->Filled.SetValue(pRecord->m_bSecondFlag);
        pSection->SetClosed(pRecord->m_bClosed);
    }
    pSection->RenumberRows();

    NormalizeCells();
    EvalLocPin();
    for (int j = 0; j < pSection->GetRowCount(); ++j) {
        pSection->GetRow(j)->UpdateGeometry();
        pSection->GetRow(j)->RecomputeSamples();
    }
    if (bFrame) {
        AddFlags(kUpdLocPin);
        FinishBoxFit();
        FollowSizeWithPoints();
    }
}
