// CTextBlock: setting character, paragraph and block formats over a range,
// with the run splits they need, their undo records and the pending-update
// bits a changed cell leaves.
#include "engine/shapes/TextBlock.h"

#include <algorithm>
#include <memory>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// The paragraph cell of an undo kind 92..98; null for another kind.
CCell* ParagraphCell(CParagraphRun& run, int nCode)
{
    // The case numbers are offsets from the first paragraph kind, so they depend on the kinds
    // staying consecutive and in this order: kind 94 gives 94 - 92 = 2, the left indent.
    switch (nCode - UNDO_KIND_PARA_HALIGN) {
    case 0:
        return &run.HAlign;
    case 1:
        return &run.FirstInd;
    case 2:
        return &run.LeftInd;
    case 3:
        return &run.RightInd;
    case 4:
        return &run.SpacingBefore;
    case 5:
        return &run.SpacingAfter;
    case 6:
        return &run.SpacingBetween;
    default:
        return nullptr;
    }
}

// The block cell of an undo kind 99..104; null for another kind.
CCell* BlockCell(CTextBlockFormat& format, int nCode)
{
    // The same offset scheme as for paragraphs: kind 101 gives 101 - 99 = 2, the bottom margin.
    switch (nCode - UNDO_KIND_BLOCK_VALIGN) {
    case 0:
        return &format.VerticalAlign;
    case 1:
        return &format.TopMargin;
    case 2:
        return &format.BottomMargin;
    case 3:
        return &format.LeftMargin;
    case 4:
        return &format.RightMargin;
    case 5:
        return &format.TextBkgnd;
    default:
        return nullptr;
    }
}

// The character cell a mask chooses and the value it takes from the
// request; null when the mask names no attribute.
CCell* CharacterCell(CCharacterRun& run, uint32_t nMask, int32_t nValue, double& rNew)
{
    // The tests run in a fixed order and the first match wins, so one request changes one
    // attribute: a mask naming both face and size sets only the face.
    if (nMask & TEXT_MASK_FACE) {
        rNew = nValue;
        return &run.Font;
    }
    if (nMask & TEXT_MASK_SIZE) {
        rNew = nValue;
        return &run.Size;
    }
    // Colour and style are kept to the low byte of the request, so a value of 257 is stored as 1.
    if (nMask & TEXT_MASK_COLOR) {
        rNew = static_cast<BYTE>(nValue);
        return &run.Color;
    }
    if (nMask & TEXT_MASK_STYLE) {
        rNew = static_cast<BYTE>(nValue);
        return &run.CharStyle;
    }
    if (nMask & TEXT_MASK_EFFECTS) {
        // The effect word of a rich-edit request carries every effect; only
        // those the mask names change.
        const BYTE nBits = static_cast<BYTE>(nMask & TEXT_MASK_EFFECTS);
        // Named bits come from the request, the others from the run's present style. With nBits 1,
        // a request value of 0 and a style of 5, this gives (0 & 1) | (5 & ~1) = 4: one bit goes
        // off and the other stays.
        rNew = static_cast<BYTE>((static_cast<BYTE>(nValue) & nBits) | (run.CharStyle.GetValue() & ~nBits));
        return &run.CharStyle;
    }
    // SetCharacterFormat turns away such masks before it calls here, which is why it uses the
    // result without a null test.
    return nullptr;
}

// The owner makes a formula cell a plain value (recorded with bRecord) and
// the number goes in; then, with bNotify, the cell is queued and announced.
void StoreCell(CTextBlock& block, CPaint* pOwner, CCell& cell, double dValue, int bRecord, int bNotify)
{
    if (pOwner != nullptr)
        pOwner->SetCellValueUndoable(&cell, bRecord);
    else if (!cell.IsPlainValue())
        cell.Clear();
    // The number goes in only after the cell has been made plain, since a formula left in place
    // would still own the result.
    cell.SetResult(dValue);
    if (!bNotify)
        return;
    if (pOwner != nullptr && pOwner->GetViewContext() != nullptr)
        pOwner->GetViewContext()->QueueRecalc(&cell, pOwner);
    // The block is told even when there is no owner or view context to queue the cell, so its
    // pending-update bits are set in either case.
    block.OnCellChanged(&cell);
}

}  // namespace

// Returns the run that begins the range, split off where needed, and leaves in rNext the index to
// go on from, or -1 when the range is done. With runs ending at 5 and 10 and the range 3..7, the
// first call splits at 3, returns 3..5 and sets rNext to 2; the second, from 5, splits at 7 and
// returns 5..7 with rNext -1.
CCharacterRun* CTextBlock::SplitCharacterRunAt(int nFirst, int nLast, int& rNext, int bRecord)
{
    const int nCount = GetCharRunCount();
    const int d = std::min(std::max(rNext, 0), nCount);
    // Set before the early returns, so that a caller looping on rNext stops after each of them.
    rNext = -1;
    if (nCount == 0)
        return nullptr;
    // Without text there is one place for a format: run 0.
    if (m_Character.front()->m_nEnd == 0 && GetText().GetLength() == 0)
        return m_Character.front().get();
    if (nFirst >= nLast)
        return nullptr;
    int s = d;
    int32_t nStart = s > 0 ? m_Character[static_cast<size_t>(s - 1)]->m_nEnd : 0;
    // A run ending exactly at nFirst is passed over, as its end is exclusive. The walk only goes
    // forward, so the index handed in must not lie past the run that holds nFirst.
    while (s < nCount && m_Character[static_cast<size_t>(s)]->m_nEnd <= nFirst) {
        nStart = m_Character[static_cast<size_t>(s)]->m_nEnd;
        ++s;
    }
    if (s == nCount)
        return nullptr;
    // A copy of run s placed after it, run s ending at nAt.
    auto split = [&](int32_t nAt) {
        auto pCopy = std::make_unique<CCharacterRun>();
        pCopy->Copy(*m_Character[static_cast<size_t>(s)]);
        InsertCharacterRun(std::move(pCopy), s + 1, nAt, bRecord);
    };
    // The left part keeps the old format in run s; stepping to s + 1 makes the copy, which begins
    // at nFirst, the run to be changed.
    if (nStart < nFirst) {
        split(nFirst);
        ++s;
    }
    // Read after the left split, because s may now name the copy. A run ending exactly at nLast
    // needs neither a split nor a next index.
    const int32_t nEnd = m_Character[static_cast<size_t>(s)]->m_nEnd;
    if (nEnd < nLast)
        rNext = s + 1;
    else if (nLast < nEnd)
        split(nLast);
    return m_Character[static_cast<size_t>(s)].get();
}

// Walks the range run by run, splitting at its ends so that only the characters asked for change.
// Returns 1 once a run was reached, even if its cell was locked, and 0 for a mask without a
// character attribute or a range that meets no run.
int CTextBlock::SetCharacterFormat(const CTextChange& change, int bRecord, int bNotify)
{
    if ((change.m_nMask
         & (TEXT_MASK_FACE | TEXT_MASK_SIZE | TEXT_MASK_COLOR | TEXT_MASK_STYLE | TEXT_MASK_EFFECTS))
        == 0)
        return 0;
    if (bNotify && m_Owner != nullptr)
        m_Owner->Invalidate();
    const int32_t nLast = change.m_nLast == -1 ? GetText().GetLength() : change.m_nLast;
    // A null drawing only leaves out the format records below; the splits and StoreCell still get
    // bRecord itself.
    CDrawingBase* pDrawing = bRecord ? GetRecordingDrawing() : nullptr;
    int32_t nCursor = change.m_nFirst;
    int nNext = 0;
    int nReached = 0;
    do {
        CCharacterRun* pRun = SplitCharacterRunAt(nCursor, nLast, nNext, bRecord);
        if (pRun == nullptr)
            break;
        nReached = 1;
        double dNew = 0.0;
        CCell* pCell = CharacterCell(*pRun, change.m_nMask, change.m_nValue, dNew);
        // A locked cell keeps its value, but the splits made to reach its run remain and the walk
        // goes on to the next run.
        if (!pCell->IsLocked()) {
            // An equal number needs no format record, yet the cell is still stored below, so a
            // formula that happens to give that number becomes a plain value.
            if (pDrawing != nullptr && pCell->GetNumber() != dNew) {
                const auto pos = std::find_if(m_Character.begin(), m_Character.end(),
                                              [pRun](const auto& p) { return p.get() == pRun; });
                // Filled before StoreCell overwrites the cell. The range is the run's own after
                // the splits, from the previous run's end to its end, so a change over several
                // runs leaves one record for each run whose value differs.
                auto pOld = std::make_unique<CUndoCharFormatData>();
                pOld->m_nValue = static_cast<int32_t>(pCell->GetNumber());
                pOld->m_nMask = change.m_nMask;
                pOld->m_nFirst = pos == m_Character.begin() ? 0 : (*(pos - 1))->m_nEnd;
                pOld->m_nLast = pRun->m_nEnd;
                pOld->m_pView = change.m_pView;
                pDrawing->AddUndoRecord(UNDO_KIND_CHAR_FORMAT, m_Owner, 0, std::move(pOld));
            }
            StoreCell(*this, m_Owner, *pCell, dNew, bRecord, bNotify);
        }
        // The next call starts at this run's end, which is where the following run begins, so no
        // further left split is needed.
        nCursor = pRun->m_nEnd;
    } while (nNext != -1);
    return nReached;
}

// Finds whole paragraph runs and splits none, so a range touching part of a paragraph covers all
// of it. With runs ending at 4, 9 and 15, the range 4..9 gives run 1 alone and 4..10 gives runs 1
// to 2. On -1 rLast is left as it was.
int CTextBlock::FindParagraphRuns(int nFirst, int nLast, int& rLast) const
{
    const int nCount = GetParaRunCount();
    if (nLast < nFirst || nCount == 0)
        return -1;
    // A single run takes any range that is not reversed, without a look at its end.
    if (nCount == 1) {
        rLast = 0;
        return 0;
    }
    int nResult = -1;
    for (int i = 0; i < nCount; ++i) {
        if (m_Paragraf[static_cast<size_t>(i)]->m_nEnd > nFirst) {
            nResult = i;
            break;
        }
    }
    if (nResult == -1) {
        // A caret at the very end belongs to the last paragraph.
        if (nFirst != m_Paragraf.back()->m_nEnd)
            return -1;
        nResult = nCount - 1;
    }
    // The range goes on into the next run while it ends past this one's
    // end; a range ending exactly at a run's end does not touch the next.
    rLast = nResult;
    while (rLast + 1 < nCount && nLast > m_Paragraf[static_cast<size_t>(rLast)]->m_nEnd)
        ++rLast;
    return nResult;
}

// Returns 0 for a kind that is not a paragraph format, -1 when the range finds no paragraph run,
// and otherwise 1, also when locked cells kept their values. The range test on nCode ensures that
// ParagraphCell finds a cell below.
int CTextBlock::SetParagraphFormat(int nCode, const CParaChange& change, int bRecord, int bNotify)
{
    if (nCode < UNDO_KIND_PARA_HALIGN || nCode > UNDO_KIND_PARA_SPACING_BETWEEN)
        return 0;
    if (bNotify && m_Owner != nullptr)
        m_Owner->Invalidate();
    const int32_t nLast = change.m_nLast == -1 ? GetText().GetLength() : change.m_nLast;
    int nTo = 0;
    const int nFrom = FindParagraphRuns(change.m_nFirst, nLast, nTo);
    if (nFrom == -1)
        return -1;
    CDrawingBase* pDrawing = bRecord ? GetRecordingDrawing() : nullptr;
    // The first record starts at the requested position, later ones at the previous run's end.
    // With runs ending at 4, 9 and 15, the range 6..12 records 6..9 and 9..15.
    int32_t nStart = change.m_nFirst;
    for (int i = nFrom; i <= nTo; ++i) {
        CParagraphRun& run = *m_Paragraf[static_cast<size_t>(i)];
        CCell* pCell = ParagraphCell(run, nCode);
        if (!pCell->IsLocked()) {
            if (pDrawing != nullptr && pCell->GetNumber() != change.m_dValue) {
                auto pOld = std::make_unique<CUndoParaFormatData>();
                pOld->m_dValue = pCell->GetNumber();
                pOld->m_nFirst = nStart;
                pOld->m_nLast = run.m_nEnd;
                pOld->m_pView = change.m_pView;
                pDrawing->AddUndoRecord(nCode, m_Owner, 0, std::move(pOld));
            }
            StoreCell(*this, m_Owner, *pCell, change.m_dValue, bRecord, bNotify);
        }
        // Moved on for locked cells too, or the next record would start too early.
        nStart = run.m_nEnd;
    }
    return 1;
}

// A block has one set of these cells, so there is no range to walk. The change asks for recording
// and notification every time; a locked cell still returns 1, and 0 means the kind is not a block
// format.
int CTextBlock::SetBlockFormat(int nCode, const CBlockChange& change)
{
    CCell* pCell = BlockCell(m_Format, nCode);
    if (pCell == nullptr)
        return 0;
    if (m_Owner != nullptr)
        m_Owner->Invalidate();
    if (pCell->IsLocked())
        return 1;
    if (CDrawingBase* pDrawing = GetRecordingDrawing();
        pDrawing != nullptr && pCell->GetNumber() != change.m_dValue) {
        auto pOld = std::make_unique<CUndoValueData>();
        pOld->m_dValue = pCell->GetNumber();
        pOld->m_pView = change.m_pView;
        pDrawing->AddUndoRecord(nCode, m_Owner, 0, std::move(pOld));
    }
    StoreCell(*this, m_Owner, *pCell, change.m_dValue, 1, 1);
    return 1;
}

// Recognises a cell by its address and only marks the work it calls for; ApplyPendingChanges does
// that work later and clears the bits. Several changes before then add their bits together.
// Returns 0 when no group below matches.
int CTextBlock::OnCellChanged(CCell* pCell)
{
    if (pCell == &TextWidth || pCell == &TextHeight) {
        // A pin that follows the size moves along at once.
        if (pCell == &TextWidth)
            RecalcPinX();
        else
            RecalcPinY();
        m_Flags |= kTextLayout | kTextPinOrigin | kTextInvalidate | kTextBox | kTextBounds;
        return 1;
    }
    // Moving or turning the box leaves the text inside it as it was, so no new layout is asked
    // for.
    if (pCell == &TextOriginX || pCell == &TextOriginY || pCell == &TextAngle) {
        m_Flags |= kTextInvalidate | kTextBounds;
        return 1;
    }
    // The pin origin kept for drawing is the negated pin, so it has to be derived again when
    // either pin cell changes.
    if (pCell == &TextPinX || pCell == &TextPinY) {
        m_Flags |= kTextPinOrigin | kTextInvalidate | kTextBounds;
        return 1;
    }
    if (pCell == &TheText) {
        if (!TheText.IsPlainValue())
            CollapseRuns();
        m_Flags |= kTextLayout | kTextInvalidate | kTextBounds;
        return 1;
    }
    const bool bBlock = pCell == &m_Format.VerticalAlign || pCell == &m_Format.TopMargin
        || pCell == &m_Format.BottomMargin || pCell == &m_Format.LeftMargin || pCell == &m_Format.RightMargin
        || pCell == &m_Format.TextBkgnd;
    const bool bCharacter = std::any_of(m_Character.begin(), m_Character.end(), [pCell](const auto& p) {
        return pCell == &p->Font || pCell == &p->Size || pCell == &p->Color || pCell == &p->CharStyle;
    });
    const bool bParagraph = std::any_of(m_Paragraf.begin(), m_Paragraf.end(), [pCell](const auto& p) {
        return pCell == &p->LeftInd || pCell == &p->RightInd || pCell == &p->FirstInd || pCell == &p->HAlign;
    });
    if (!bBlock && !bCharacter && !bParagraph)
        return 0;
    // No separate invalidate bit is needed, as the bounds step invalidates the owner itself after
    // updating its bounds.
    m_Flags |= kTextLayout | kTextBounds;
    return 1;
}
