// The text kinds, each applied and inverted side by side: character,
// paragraph and text block formats (81, 92 to 104) with the in-place editor
// of the view that recorded them following the change, the editor's own marks
// (89, 90), runs taken out, put back and moved (84 to 88) and replaced
// characters (91); and their part of the table of kinds. Every step acts on
// the record's object, which is never null here.
#include <cstdint>

#include "document/DocumentBase.h"
#include "document/MapViewBase.h"
#include "document/UndoKindTable.h"
#include "document/UndoPayloads.h"
#include "document/UndoStep.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "resources/DocumentIds.h"

namespace {

using Step = CUndoApplyStep;
using Back = CUndoInverseStep;
using RecordPtr = std::unique_ptr<CUndoRecord>;

// The editor follows only while the view that recorded the change is still
// one of the document's.
CMapViewBase* EditorOf(const Step& step, CMapViewBase* pView)
{
    return step.Document().IsOwnView(pView) ? pView : nullptr;
}

// The run holding the first character of a range: the first whose end lies
// beyond it; -1 when the range is reversed or there are no runs.
template <class TRunAt>
int FindRunHolding(int nCount, TRunAt runAt, int nFirst, int nLast)
{
    if (nLast < nFirst || nCount == 0)
        return -1;
    for (int i = 0; i < nCount; ++i)
        if (runAt(i)->m_nEnd > nFirst)
            return i;
    return nCount - 1;
}

// --- Kind 81: a character format over a range. A range for which no run
// was found left no payload: applying it changes nothing.

int ApplyCharFormat(Step& step)
{
    const CUndoCharFormatData* pData = step.Payload<CUndoCharFormatData>();
    if (pData != nullptr) {
        step.Object()->ApplyTextFormat(pData->m_nValue, pData->m_nMask, pData->m_nFirst, pData->m_nLast);
        if (CMapViewBase* pView = EditorOf(step, pData->m_pView))
            pView->ReflectCharFormatChange(pData->m_nValue, pData->m_nMask, pData->m_nFirst, pData->m_nLast);
    }
    step.Select();
    return 1;
}

// The attribute a character format's mask changes, tested in this order:
// the first that matches names the attribute of the run that the inverse
// reads and the mask it keeps.
enum class CharAttribute { Style, Size, Color, Font, None };

CharAttribute CharAttributeOfMask(uint32_t nMask, uint32_t& nNormalised)
{
    struct MaskRow {
        uint32_t nMask;
        CharAttribute attribute;
    };
    static constexpr MaskRow kMasks[] = {
        {0x0000000Fu, CharAttribute::Style}, {0x01000000u, CharAttribute::Style},
        {0x80000000u, CharAttribute::Size},  {0x40000000u, CharAttribute::Color},
        {0x28000000u, CharAttribute::Font},
    };
    nNormalised = nMask;
    for (const MaskRow& row : kMasks) {
        if (nMask & row.nMask) {
            nNormalised = row.nMask;
            return row.attribute;
        }
    }
    return CharAttribute::None;
}

int32_t CharAttributeValue(const CCharacterRun& run, CharAttribute attribute)
{
    switch (attribute) {
    case CharAttribute::Style:
        return run.CharStyle.GetValue();
    case CharAttribute::Size:
        return run.Size.GetValue();
    case CharAttribute::Color:
        return run.Color.GetValue();
    case CharAttribute::Font:
        return run.Font.GetValue();
    case CharAttribute::None:
        break;
    }
    return 0;
}

RecordPtr InverseCharFormat(const Back& back)
{
    // The format of the run holding the range's start, as it is now.
    const CUndoCharFormatData* pData = back.Payload<CUndoCharFormatData>();
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    if (pData == nullptr || pText == nullptr)
        return back.Same();
    const int nRun = FindRunHolding(
        pText->GetCharRunCount(), [pText](int i) { return pText->GetCharacterRun(i); }, pData->m_nFirst,
        pData->m_nLast);
    if (nRun < 0)
        return back.Same();
    auto pNow = std::make_unique<CUndoCharFormatData>(*pData);
    const CharAttribute attribute = CharAttributeOfMask(pData->m_nMask, pNow->m_nMask);
    pNow->m_nValue = CharAttributeValue(*pText->GetCharacterRun(nRun), attribute);
    return back.Same(std::move(pNow));
}

// --- Kinds 92 to 98: a paragraph format over a range (the kind is the
// format's cell code).

int ApplyParaFormat(Step& step)
{
    const CUndoParaFormatData* pData = step.Payload<CUndoParaFormatData>();
    if (pData != nullptr) {
        step.Object()->ApplyParagraphFormat(step.Kind(), pData->m_dValue, pData->m_nFirst, pData->m_nLast);
        if (CMapViewBase* pView = EditorOf(step, pData->m_pView))
            pView->ReflectParaFormatChange(step.Kind(), pData->m_dValue, pData->m_nFirst, pData->m_nLast);
    }
    step.Select();
    return 1;
}

RecordPtr InverseParaFormat(const Back& back)
{
    // The format of the paragraph holding the range's start, as it is now.
    const CUndoParaFormatData* pData = back.Payload<CUndoParaFormatData>();
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    if (pData == nullptr || pText == nullptr)
        return back.Same();
    const int nRun = FindRunHolding(
        pText->GetParaRunCount(), [pText](int i) { return pText->GetParagraphRun(i); }, pData->m_nFirst,
        pData->m_nLast);
    if (nRun < 0)
        return back.Same();
    const CParagraphRun& run = *pText->GetParagraphRun(nRun);
    // In the order of the kinds, from UNDO_KIND_PARA_HALIGN.
    const double values[] = {static_cast<double>(run.HAlign.GetValue()),
                             run.FirstInd.GetValue(),
                             run.LeftInd.GetValue(),
                             run.RightInd.GetValue(),
                             run.SpacingBefore.GetValue(),
                             run.SpacingAfter.GetValue(),
                             static_cast<double>(run.SpacingBetween.GetValue())};
    auto pNow = std::make_unique<CUndoParaFormatData>(*pData);
    pNow->m_dValue = values[back.Kind() - UNDO_KIND_PARA_HALIGN];
    return back.Same(std::move(pNow));
}

// --- Kinds 99 to 104: a format of the whole text block.

int ApplyBlockFormat(Step& step)
{
    const CUndoValueData* pData = step.Payload<CUndoValueData>();
    if (pData == nullptr)
        return 0;
    step.Object()->ApplyTextBlockFormat(step.Kind(), pData->m_dValue);
    step.Select();
    if (CMapViewBase* pView = EditorOf(step, pData->m_pView))
        pView->ReflectBlockFormatChange(step.Kind(), pData->m_dValue);
    return 1;
}

RecordPtr InverseBlockFormat(const Back& back)
{
    const CUndoValueData* pData = back.Payload<CUndoValueData>();
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    if (pData == nullptr || pText == nullptr)
        return nullptr;
    const CTextBlockFormat& format = *pText->GetFormat();
    // In the order of the kinds, from UNDO_KIND_BLOCK_VALIGN.
    const double values[] = {static_cast<double>(format.VerticalAlign.GetValue()),
                             format.TopMargin.GetValue(),
                             format.BottomMargin.GetValue(),
                             format.LeftMargin.GetValue(),
                             format.RightMargin.GetValue(),
                             static_cast<double>(format.TextBkgnd.GetValue())};
    auto pNow = std::make_unique<CUndoValueData>();
    pNow->m_dValue = values[back.Kind() - UNDO_KIND_BLOCK_VALIGN];
    pNow->m_pView = pData->m_pView;
    return back.Same(std::move(pNow));
}

// --- Kinds 89 and 90: the in-place editor's marks, each the other's
// inverse with the same state.

int ApplyEditorUndoMark(Step& step)
{
    const CUndoEditorState* pState = step.Payload<CUndoEditorState>();
    if (pState == nullptr)
        return 0;
    if (CMapViewBase* pView = EditorOf(step, pState->m_pView))
        pView->FreezeTextEditor(pState->m_n1, pState->m_n2);
    return 1;
}

int ApplyEditorRedoMark(Step& step)
{
    const CUndoEditorState* pState = step.Payload<CUndoEditorState>();
    if (pState == nullptr)
        return 0;
    if (CMapViewBase* pView = EditorOf(step, pState->m_pView))
        pView->RestoreTextEditor(step.Object(), pState->m_n1, pState->m_n2, pState->m_n3, pState->m_n4);
    return 1;
}

template <int nOppositeKind>
RecordPtr InverseEditorMark(const Back& back)
{
    const CUndoEditorState* pState = back.Payload<CUndoEditorState>();
    if (pState == nullptr)
        return nullptr;
    return Back::Make(nOppositeKind, back.Object(), std::make_unique<CUndoEditorState>(*pState));
}

// --- Kinds 84 to 88: runs of the text block. A run taken out (84, 85)
// goes back at its index, the run before it taking its old end back; a run
// put in (86, 87) is taken out into the inverse being built; 88 sets where
// a character run ends. Without a text block they fail.

// A run the index no longer fits stays the record's.
template <class TRun, class FInsert>
int GiveRunBack(CUndoRunData<TRun>* pData, int nCount, FInsert insert)
{
    if (pData == nullptr || !pData->m_pRun || pData->m_nIndex < 0 || pData->m_nIndex > nCount)
        return 0;
    return insert(std::move(pData->m_pRun), pData->m_nIndex, pData->m_nPrevious);
}

// The run goes to the inverse being built, which puts it back; without one
// it is deleted.
template <class TRun>
int HandRunOver(const Step& step, std::unique_ptr<TRun> pRun)
{
    if (!pRun)
        return 0;
    if (auto* pData = step.InversePayload<CUndoRunData<TRun>>())
        pData->m_pRun = std::move(pRun);
    return 1;
}

int ApplyCharRunRemoved(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(0);
    if (pText == nullptr)
        return 0;
    return GiveRunBack(step.Payload<CUndoCharRunData>(), pText->GetCharRunCount(),
                       [pText](auto pRun, int nIndex, int32_t nEnd) {
                           return pText->InsertCharacterRun(std::move(pRun), nIndex, nEnd, 1);
                       });
}

int ApplyParaRunRemoved(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(0);
    if (pText == nullptr)
        return 0;
    return GiveRunBack(step.Payload<CUndoParaRunData>(), pText->GetParaRunCount(),
                       [pText](auto pRun, int nIndex, int32_t nEnd) {
                           return pText->InsertParagraphRun(std::move(pRun), nIndex, nEnd, 1);
                       });
}

// Undoing the run put back takes it out again.
RecordPtr InverseCharRunRemoved(const Back& back)
{
    const CUndoCharRunData* pData = back.Payload<CUndoCharRunData>();
    if (back.Object()->GetTextBlock(0) == nullptr || pData == nullptr)
        return nullptr;
    return Back::MakeValue(UNDO_KIND_CHAR_RUN_INSERTED, back.Object(), pData->m_nIndex);
}

RecordPtr InverseParaRunRemoved(const Back& back)
{
    const CUndoParaRunData* pData = back.Payload<CUndoParaRunData>();
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    if (pText == nullptr || pData == nullptr)
        return nullptr;
    auto pRecord = Back::MakeValue(UNDO_KIND_PARA_RUN_INSERTED, back.Object(), pData->m_nIndex);
    // The end the run before has now, which putting the run back changes.
    const int nBefore = pData->m_nIndex - 1;
    if (nBefore >= 0 && nBefore < pText->GetParaRunCount())
        pRecord->SetPayload(
            std::make_unique<CUndoInts>(pData->m_nIndex, pText->GetParagraphRun(nBefore)->m_nEnd));
    return pRecord;
}

int ApplyCharRunInserted(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(0);
    return pText != nullptr ? HandRunOver(step, pText->TakeCharacterRun(step.Value())) : 0;
}

// The run before the one taken out gets back the end it had before the
// insertion, when the record kept it.
int ApplyParaRunInserted(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(0);
    if (pText == nullptr)
        return 0;
    const int nIndex = step.Value();
    const int nResult = HandRunOver(step, pText->TakeParagraphRun(nIndex));
    const CUndoInts* pPrevious = step.Payload<CUndoInts>();
    if (nResult && pPrevious != nullptr && nIndex > 0 && nIndex <= pText->GetParaRunCount())
        pText->GetParagraphRun(nIndex - 1)->m_nEnd = pPrevious->m_n2;
    return nResult;
}

// The run is still in the block: applying the record hands it over, with
// the end the run before it has now.
RecordPtr InverseCharRunInserted(const Back& back)
{
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    if (pText == nullptr)
        return nullptr;
    auto pData = std::make_unique<CUndoCharRunData>();
    pData->m_nIndex = back.Value();
    pData->m_nPrevious = pText->GetCharacterStart(back.Value());
    return Back::Make(UNDO_KIND_CHAR_RUN_REMOVED, back.Object(), std::move(pData));
}

RecordPtr InverseParaRunInserted(const Back& back)
{
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    if (pText == nullptr)
        return nullptr;
    auto pData = std::make_unique<CUndoParaRunData>();
    pData->m_nIndex = back.Value();
    const int nBefore = back.Value() - 1;
    if (nBefore >= 0 && nBefore < pText->GetParaRunCount())
        pData->m_nPrevious = pText->GetParagraphRun(nBefore)->m_nEnd;
    return Back::Make(UNDO_KIND_PARA_RUN_REMOVED, back.Object(), std::move(pData));
}

int ApplyCharRunStart(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(0);
    const CUndoInts* pData = step.Payload<CUndoInts>();
    if (pText == nullptr || pData == nullptr)
        return 0;
    return pText->SetCharacterRunEnd(pData->m_n1, pData->m_n2);
}

RecordPtr InverseCharRunStart(const Back& back)
{
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    const CUndoInts* pData = back.Payload<CUndoInts>();
    if (pText == nullptr || pData == nullptr || pData->m_n1 < 0 || pData->m_n1 >= pText->GetCharRunCount())
        return nullptr;
    return back.Same(std::make_unique<CUndoInts>(pData->m_n1, pText->GetCharacterRun(pData->m_n1)->m_nEnd));
}

// --- Kind 91: characters replaced. Without a text block the shape is
// still selected and the record succeeds.

int ApplyText(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(0);
    const CUndoTextRange* pData = step.Payload<CUndoTextRange>();
    if (pText != nullptr && pData != nullptr) {
        CTextReplace request;
        request.m_strText = pData->m_strText;
        request.m_nFirst = pData->m_nFirst;
        request.m_nLast = pData->m_nLast;
        request.m_pView = pData->m_pView;
        pText->ReplaceText(request, 1);
    }
    step.Select();
    if (pText == nullptr)
        return 1;
    if (CMapViewBase* pView = pData != nullptr ? EditorOf(step, pData->m_pView) : nullptr)
        pView->MirrorTextReplace(pData->m_nFirst, pData->m_nLast, pData->m_strText);
    return 1;
}

RecordPtr InverseText(const Back& back)
{
    CTextBlock* pText = back.Object()->GetTextBlock(0);
    const CUndoTextRange* pData = back.Payload<CUndoTextRange>();
    if (pText == nullptr || pData == nullptr)
        return nullptr;
    auto pNow = std::make_unique<CUndoTextRange>();
    pNow->m_strText = pText->GetText().Mid(pData->m_nFirst, pData->m_nLast - pData->m_nFirst);
    pNow->m_nFirst = pData->m_nFirst;
    pNow->m_nLast = pData->m_nFirst + pData->m_strText.GetLength();
    pNow->m_pView = pData->m_pView;
    return back.Same(std::move(pNow));
}

using R = UndoNameRule;
constexpr CUndoName kTextProperties = Named(IDS_ACTION_TEXT_PROPERTIES, R::IfBelow2, 1);

}  // namespace

std::span<const CUndoKindEntry> TextUndoKinds()
{
    constexpr UndoFamily F = UndoFamily::Text;
    static constexpr CUndoKindEntry kText[] = {
        {UNDO_KIND_CHAR_FORMAT, F, ApplyCharFormat, InverseCharFormat, kTextProperties},
        {UNDO_KIND_CHAR_RUN_REMOVED, F, ApplyCharRunRemoved, InverseCharRunRemoved, kUnnamed},
        {UNDO_KIND_PARA_RUN_REMOVED, F, ApplyParaRunRemoved, InverseParaRunRemoved, kUnnamed},
        {UNDO_KIND_CHAR_RUN_INSERTED, F, ApplyCharRunInserted, InverseCharRunInserted, kUnnamed},
        {UNDO_KIND_PARA_RUN_INSERTED, F, ApplyParaRunInserted, InverseParaRunInserted, kUnnamed},
        {UNDO_KIND_CHAR_RUN_START, F, ApplyCharRunStart, InverseCharRunStart, kUnnamed},
        {UNDO_KIND_EDITOR_UNDO_MARK, F, ApplyEditorUndoMark, InverseEditorMark<UNDO_KIND_EDITOR_REDO_MARK>,
         kTextProperties},
        {UNDO_KIND_EDITOR_REDO_MARK, F, ApplyEditorRedoMark, InverseEditorMark<UNDO_KIND_EDITOR_UNDO_MARK>,
         kTextProperties},
        {UNDO_KIND_TEXT, F, ApplyText, InverseText, Named(IDS_ACTION_SET_TEXT, R::Set, 3)},
        // Paragraph formats, 92 to 98.
        {UNDO_KIND_PARA_HALIGN, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        {UNDO_KIND_PARA_HALIGN + 1, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        {UNDO_KIND_PARA_HALIGN + 2, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        {UNDO_KIND_PARA_HALIGN + 3, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        {UNDO_KIND_PARA_HALIGN + 4, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        {UNDO_KIND_PARA_HALIGN + 5, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        {UNDO_KIND_PARA_SPACING_BETWEEN, F, ApplyParaFormat, InverseParaFormat, kTextProperties},
        // Text block formats, 99 to 104.
        {UNDO_KIND_BLOCK_VALIGN, F, ApplyBlockFormat, InverseBlockFormat, kTextProperties},
        {UNDO_KIND_BLOCK_VALIGN + 1, F, ApplyBlockFormat, InverseBlockFormat, kTextProperties},
        {UNDO_KIND_BLOCK_VALIGN + 2, F, ApplyBlockFormat, InverseBlockFormat, kTextProperties},
        {UNDO_KIND_BLOCK_VALIGN + 3, F, ApplyBlockFormat, InverseBlockFormat, kTextProperties},
        {UNDO_KIND_BLOCK_VALIGN + 4, F, ApplyBlockFormat, InverseBlockFormat, kTextProperties},
        {UNDO_KIND_BLOCK_BACKGROUND, F, ApplyBlockFormat, InverseBlockFormat, kTextProperties},
    };
    return kText;
}
