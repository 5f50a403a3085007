// CTextBlock: replacing characters with the run updates that keep every run
// over the characters it formatted, and a text that a formula computes,
// which keeps one run in each list.
#include <algorithm>
#include <memory>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"

namespace {

// The paragraph runs that end inside the replaced range go; the merged
// paragraph keeps the format of the one that held the range's end.
void MoveParagraphRuns(CTextBlock& block, int32_t nFirst, int32_t nLast, int32_t nNew)
{
    auto& runs = block.GetParagraphRuns();
    int k = 0;
    const int i = block.FindParagraphRuns(nFirst, nLast, k);
    if (i == -1)
        return;
    if (nLast < runs[static_cast<size_t>(k)]->m_nEnd || k == static_cast<int>(runs.size()) - 1)
        --k;
    for (int r = k; r >= i; --r)
        block.RemoveParagraphRun(r);
    CParagraphRun& held = *runs[static_cast<size_t>(i)];
    held.m_nEnd = nFirst + nNew + std::max(0, held.m_nEnd - nLast);
    const int32_t nDelta = nNew - (nLast - nFirst);
    for (size_t r = static_cast<size_t>(i) + 1; r < runs.size(); ++r)
        runs[r]->m_nEnd += nDelta;
}

// The character runs wholly inside the range go (a run whose characters are
// all deleted too); inserted text joins the run that holds the range's start,
// or the run before the caret when it is typed at a run's start. Ends change
// through SetCharacterRunEnd, so that while the drawing records, Undo puts
// back the exact boundaries that the replacement moved.
void MoveCharacterRuns(CTextBlock& block, int32_t nFirst, int32_t nLast, int32_t nNew)
{
    auto& runs = block.GetCharacterRuns();
    const int32_t nDelta = nNew - (nLast - nFirst);
    auto end = [&runs](int r) { return runs[static_cast<size_t>(r)]->m_nEnd; };
    if (runs.size() == 1)
        block.SetCharacterRunEnd(0, end(0) + nDelta);
    if (runs.size() <= 1)
        return;
    int k = 0;
    const int e = block.FindCharacterRuns(nFirst, nLast, k);
    if (nLast < end(k))
        --k;
    for (int r = k; r > e; --r)
        block.RemoveCharacterRun(r);
    const bool bStartsAtFirst = e > 0 ? end(e - 1) == nFirst : nFirst == 0;
    int j = e;
    if (bStartsAtFirst && nLast >= end(e) && runs.size() > 1 && nNew == 0) {
        block.RemoveCharacterRun(e);
        j = e - 1;
    } else if (nFirst == nLast && bStartsAtFirst && e > 0) {
        // Typed text continues the format of the run before the caret.
        j = e - 1;
    }
    if (j >= 0)
        block.SetCharacterRunEnd(j, nFirst + nNew + std::max(0, end(j) - nLast));
    for (int r = j + 1; r < static_cast<int>(runs.size()); ++r)
        block.SetCharacterRunEnd(r, end(r) + nDelta);
}

}  // namespace

int CTextBlock::ReplaceText(const CTextReplace& request, int bRecord)
{
    // A locked text keeps its characters, and so its runs keep their ends.
    if (TheText.IsLocked())
        return 0;
    CViewContext* pContext = bRecord && m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    const CString strOld = GetText();
    const int32_t nLength = strOld.GetLength();
    const int32_t nFirst = std::clamp(request.m_nFirst, 0, nLength);
    const int32_t nLast = std::clamp(request.m_nLast, nFirst, nLength);
    const int32_t nNew = request.m_strText.GetLength();
    MoveParagraphRuns(*this, nFirst, nLast, nNew);
    MoveCharacterRuns(*this, nFirst, nLast, nNew);
    if (!TheText.IsPlainValue()) {
        // The formula's own record brings the computed text back.
        if (m_Owner != nullptr)
            m_Owner->SetCellValueUndoable(&TheText, bRecord);
        else
            TheText.Clear();
    } else if (CDrawingBase* pDrawing = bRecord ? GetRecordingDrawing() : nullptr) {
        auto pOld = std::make_unique<CUndoTextRange>();
        pOld->m_strText = strOld.Mid(nFirst, nLast - nFirst);
        pOld->m_nFirst = nFirst;
        pOld->m_nLast = nFirst + nNew;
        pOld->m_pView = request.m_pView;
        pDrawing->AddUndoRecord(UNDO_KIND_TEXT, m_Owner, 0, std::move(pOld));
    }
    TheText.SetText(strOld.Left(nFirst) + request.m_strText + strOld.Mid(nLast));
    if (pContext != nullptr)
        pContext->QueueRecalc(&TheText, m_Owner);
    OnCellChanged(&TheText);
    return 1;
}

void CTextBlock::CollapseRuns()
{
    for (int i = GetCharRunCount() - 1; i >= 1; --i)
        RemoveCharacterRun(i);
    for (int i = GetParaRunCount() - 1; i >= 1; --i)
        RemoveParagraphRun(i);
    const int32_t nLength = GetText().GetLength();
    SetCharacterRunEnd(0, nLength);
    if (!m_Paragraf.empty())
        m_Paragraf.front()->m_nEnd = nLength;
}

void CTextBlock::RecalcText()
{
    TheText.Recalculate();
    if (!TheText.IsPlainValue())
        CollapseRuns();
}
