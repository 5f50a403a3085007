// The search over one page of one map: the walk over its units (a shape, a
// map-node group as a whole, the members of other groups; hidden and
// locked layers and hidden levels left out), the text of each unit and the
// note of map nodes, the replacements with their undo steps, and the maps
// the units link to.
#include <memory>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/FileSearch.h"
#include "engine/cells/PathUtil.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "library/FindReplaceSearch.h"
#include "library/SearchPageWalk.h"
#include "library/TextNoteBar.h"
#include "library/TextNoteEdit.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

namespace {

// The text a unit is searched in: the text block of the shape holding the
// unit's text, so that the text searched and the text changed are one.
CTextBlock* TextBlockOf(CPaint* pUnit)
{
    // The null tests are chained, so a missing unit, holder or block ends as null and callers need
    // to test only the result.
    CPaint* pHolder = pUnit != nullptr ? pUnit->GetTextHolder() : nullptr;
    return pHolder != nullptr ? pHolder->GetTextBlock(0) : nullptr;
}

// A unit without a text block gives an empty string, which the walk treats as nothing to search.
CString TextOf(CPaint* pUnit)
{
    const CTextBlock* pBlock = TextBlockOf(pUnit);
    return pBlock != nullptr ? pBlock->GetText() : CString();
}

// Batches the recalculation of the view's page around a change.
class RecalcBatch {
public:
    // A null view gives a null context and the batch then does nothing, so callers need not test
    // the view first.
    explicit RecalcBatch(CVelmoraView* pView)
        : m_pContext(pView != nullptr ? pView->GetViewContext() : nullptr)
    {
        if (m_pContext != nullptr)
            m_pContext->BeginRecalc();
    }
    // Ending in the destructor pairs each begin with one end, also when the change is left by an
    // exception.
    ~RecalcBatch()
    {
        if (m_pContext != nullptr)
            m_pContext->EndRecalc();
    }
    // A copy would end the same batch a second time, so copying is ruled out.
    RecalcBatch(const RecalcBatch&) = delete;
    RecalcBatch& operator=(const RecalcBatch&) = delete;

private:
    // Fetched once, so that begin and end reach the same context. Not owned.
    CViewContext* m_pContext;
};

void ShowMatchInView(CVelmoraView* pView, CPaint* pUnit)
{
    if (pView == nullptr)
        return;
    // The old selection goes first, so that the matched unit does not merely join it.
    pView->DeselectAll(-1);
    pView->SelectShape(pUnit, TRUE);
    pView->SetMapActiveShape(pUnit);
    pView->InvalidateView();
}

// The note window shows the unit's note with the characters selected.
void ShowNoteMatch(CVelmoraView* pView, CPaint* pUnit, const CString& strNote, int nFirst, int nLength)
{
    CMapViewServices* pServices = GetMapViewServices();
    CTextNoteLink* pLink = pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
    if (pLink == nullptr || pView == nullptr)
        return;
    if (!pLink->IsShown())
        pLink->ShowBar();
    // The offsets selected below count in strNote, so after a replacement callers must pass the
    // changed note, not the old one.
    pLink->BindShape(pView, pUnit, &strNote, TRUE);
    // The selection needs the edit control of the concrete bar. With another kind of link the cast
    // gives null and the note is shown without a selection.
    auto* pBar = dynamic_cast<CTextNoteBar*>(pLink);
    CTextNoteEdit* pEdit = pBar != nullptr ? pBar->GetEdit() : nullptr;
    // The end of the selection is exclusive: first 5 and length 3 select characters 5, 6 and 7.
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->SetSel(nFirst, nFirst + nLength);
}

// Null also when the active map view is of another class, so callers must test the result.
CVelmoraView* ViewOf(CVelmoraDoc* pDoc)
{
    return pDoc != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetActiveMapView()) : nullptr;
}

}  // namespace

CPaint* FirstSearchUnit(CPaint* pRoot, int bBackwards)
{
    // Forward walks begin with the last member, backward ones with the first.
    return pRoot != nullptr ? pRoot->GetChildAfter(bBackwards ? 0 : 1) : nullptr;
}

// Takes the opposite flag to FirstSearchUnit, so it names the unit at the far end of the same
// walk. SearchDocument compares against it to know when the page is done.
CPaint* LastSearchUnit(CPaint* pRoot, int bBackwards)
{
    return pRoot != nullptr ? pRoot->GetChildAfter(bBackwards ? 1 : 0) : nullptr;
}

// The root is used untested, so it must not be null when there is a unit. For a page without a
// window SearchDocument has set the root's parent to null, and null is what is passed on here.
CPaint* NextSearchUnit(CPaint* pUnit, CPaint* pRoot, int bBackwards)
{
    return pUnit != nullptr ? pUnit->GetNextSibling(pRoot->GetParent(), bBackwards ? 0 : 1) : nullptr;
}

// Makes the change by applying a text undo record that carries the new text, then sees to it that
// an open transaction holds the way back. nIndex must be a match in the present text. FALSE means
// that nothing changed and the caller must step past the match itself.
BOOL CFindReplaceSearch::ReplaceTextMatch(CVelmoraDoc* pDoc, CVelmoraView* pView, CPaint* pUnit, int nIndex)
{
    CPaint* pHolder = pUnit != nullptr ? pUnit->GetTextHolder() : nullptr;
    CTextBlock* pBlock = pHolder != nullptr ? pHolder->GetTextBlock(0) : nullptr;
    // A locked text refuses the change: nothing is recorded or counted.
    if (pDoc == nullptr || pBlock == nullptr || pBlock->GetTextCell()->IsLocked())
        return FALSE;
    const int nFind = m_strFind.GetLength();
    // Taken from the text and not from m_strFind, because a match that ignores case may differ
    // from it: a search for "map" can hit "Map", and undo must bring back "Map". It has to be read
    // before the record is applied.
    const CString strOld = pBlock->GetText().Mid(nIndex, nFind);
    CUndoHistory* pHistory = pDoc->GetUndoHistory();
    CUndoTransaction* pOpen = pHistory != nullptr ? pHistory->GetOpenTransaction() : nullptr;
    // Compared with the count after the change to tell whether applying the record added a step by
    // itself.
    const int nBefore = pOpen != nullptr ? pOpen->GetCount() : 0;

    // The range covers the old characters with an exclusive end. Replacing "road" at 4 with
    // "street" gives 4 to 8 here, while the step back covers 4 to 10, the length of the new text.
    auto pRange = std::make_unique<CUndoTextRange>();
    pRange->m_strText = m_strReplace;
    pRange->m_nFirst = nIndex;
    pRange->m_nLast = nIndex + nFind;
    pRange->m_pView = pView;
    CUndoRecord record(UNDO_KIND_TEXT, pHolder, std::move(pRange));
    pDoc->ApplyUndoRecord(record, 0);

    // The text block records the characters it replaced while its page
    // records; otherwise the step is recorded here.
    pOpen = pHistory != nullptr ? pHistory->GetOpenTransaction() : nullptr;
    // An unchanged count, say 2 before and 2 after, means no step was recorded. With 3 after, a
    // second record would undo the same change twice. Without an open transaction nothing is
    // added.
    if (pOpen != nullptr && pOpen->GetCount() == nBefore) {
        auto pBack = std::make_unique<CUndoTextRange>();
        pBack->m_strText = strOld;
        pBack->m_nFirst = nIndex;
        pBack->m_nLast = nIndex + m_strReplace.GetLength();
        pBack->m_pView = pView;
        pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_TEXT, pHolder, std::move(pBack)));
    }
    pHolder->Invalidate();
    return TRUE;
}

// Records the unit's whole name and note before the change, not only the characters replaced.
// There is no refusal as with a locked text, so callers count or show the result without a test.
// Both pointers must be valid and the caller must have the transaction open.
void CFindReplaceSearch::ReplaceNoteMatch(CVelmoraDoc* pDoc, CPaint* pUnit, int nIndex)
{
    const CString strOld = pUnit->GetDesc();
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(
        UNDO_KIND_INFO_TEXTS, pUnit, std::make_unique<CUndoTextPair>(pUnit->GetName(), strOld)));
    // This record has no shape and carries only the resource id of the action's text.
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_NAME, nullptr, IDS_ACTION_EDIT_TEXT_NOTE));
    pUnit->SetDesc(ReplaceInText(strOld, nIndex, m_strFind.GetLength(), m_strReplace));
    pUnit->Invalidate();
}

// Adds the map a unit links to to m_arrDocs, so that the search can reach it later. A link that
// leads to no map file, or to one already listed, is passed over silently.
void CFindReplaceSearch::FollowLink(CPaint* pUnit, const CSearchDoc& current)
{
    CHyperlink* pLink = pUnit->GetEffectiveHyperlink();
    if (pLink == nullptr || (pLink->m_nLinkType != 1 && pLink->m_nLinkType != 2))
        return;
    CString strAddress = pLink->m_strAddress;
    // Quotes around the whole address would spoil both the extension test and the path lookup.
    strAddress.TrimLeft('"');
    strAddress.TrimRight('"');
    if (strAddress.IsEmpty())
        return;
    // A map file by the extension after the name's last '.', any case.
    const CString strName = GetFileName(strAddress).IsEmpty() ? strAddress : GetFileName(strAddress);
    // The dot is sought in the file name, so one in a folder name does not count:
    // "old.v2\plan.TVD" gives ".TVD" and passes, "old.v2\plan" has no dot in its name and is
    // dropped.
    const int nDot = strName.ReverseFind('.');
    if (nDot < 0 || strName.Mid(nDot).CompareNoCase(".tvd") != 0)
        return;
    CString strPath = MakeFullPath(strAddress);
    if (strPath.IsEmpty()) {
        // An address that gives no full path is looked for beside the map holding the link first,
        // then in the document folder. The second lookup is left out when both folders are the
        // same, as it would only repeat the first.
        strPath = LocateMovedFile(GetFolderPart(current.m_strPath), strAddress);
        const CString strDocFolder = GetDocumentFolder();
        if (strPath.IsEmpty() && !strDocFolder.IsEmpty() && strDocFolder != GetFolderPart(current.m_strPath))
            strPath = LocateMovedFile(strDocFolder, strAddress);
        if (!strPath.IsEmpty())
            strPath = MakeFullPath(strPath);
    }
    if (strPath.IsEmpty())
        return;
    // Keeps the list free of duplicates. Two maps that link to each other would otherwise keep
    // adding one another.
    for (const auto& pDoc : m_arrDocs) {
        if (pDoc->IsSameFile(strPath))
            return;
    }
    std::unique_ptr<CSearchDoc> pNew =
        OpenSearchDocument(strPath, pLink->m_bHasTargetPage, pLink->m_strTargetPage);
    // The array holds owning pointers, so its growth moves only these and the record the caller is
    // searching stays where it is.
    if (pNew != nullptr)
        m_arrDocs.push_back(std::move(pNew));
}

// Returns 1 when a single find or replace has stopped at a match, and 0 when the page is
// exhausted, cannot be searched or was done by replace all. Between calls the place is kept in
// m_pCurShape, m_nTextPos and m_nNotePos. Showing a map may change *ppDoc, so the record and
// document are read from it again afterwards.
int CFindReplaceSearch::SearchDocument(CSearchDoc** ppDoc, int bFindOnly, int bReplaceAll)
{
    CSearchDoc* pRec = ppDoc != nullptr ? *ppDoc : nullptr;
    if (pRec == nullptr)
        return 0;
    // A map without a window is loaded once. A later call finds m_pDoc set and goes straight to
    // the search.
    if (!pRec->m_bShown && pRec->m_pDoc == nullptr) {
        CString strReason;
        if (!LoadSearchDocument(*pRec, strReason)) {
            if (!strReason.IsEmpty())
                NoteSkippedFile(strReason);
            return 0;
        }
    }
    CVelmoraDoc* pDoc = pRec->m_pDoc;
    CVelmoraView* pView = nullptr;
    CPaint* pRoot = nullptr;
    CViewContext privateContext;
    CGroup* pPrivateRoot = nullptr;
    if (pRec->m_bShown) {
        pView = ViewOf(pDoc);
        pRoot = pView != nullptr ? pView->GetRootShape() : nullptr;
    } else {
        CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
        if (pDrawing == nullptr)
            return 0;
        // The start page counts only when it is flagged and not negative, otherwise page 0 is
        // searched. A start page of 5 in a map of 3 pages leaves the root null and the call
        // returns 0.
        const int nPage = pRec->m_bUseStartPage && pRec->m_nStartPage >= 0 ? pRec->m_nStartPage : 0;
        CPage* pPage = nPage < pDrawing->GetPageCount() ? pDrawing->GetPage(nPage) : nullptr;
        pPrivateRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pPrivateRoot != nullptr) {
            privateContext.SetDocument(pDrawing);
            privateContext.SetPage(pPage);
            pPrivateRoot->SetParent(nullptr);
            pPrivateRoot->SetViewContext(&privateContext);
        }
        pRoot = pPrivateRoot;
    }
    if (pRoot == nullptr)
        return 0;
    // The search's own context goes with this call, unless a window took
    // the page over meanwhile.
    struct ContextRelease {
        CSearchDoc* pRec;
        CGroup* pRoot;
        CViewContext* pContext;
        ~ContextRelease()
        {
            // privateContext is a local, so its address must not stay in the root after the
            // return. This object is declared after it and therefore destroyed before it. For a
            // shown page pRoot is null and the view's context is left alone.
            if (pRoot != nullptr && pRoot->GetViewContext() == pContext)
                pRoot->SetViewContext(nullptr);
        }
    } release{pRec, pPrivateRoot, &privateContext};

    const int bBack = m_bBackwards;
    const int nFind = m_strFind.GetLength();
    const int nReplace = m_strReplace.GetLength();
    // In the single steps, equal find and replace texts turn a replace into a plain find. The
    // comparison heeds case, so "Road" to "road" is still a change.
    const bool bChanging = !bFindOnly && m_strFind != m_strReplace;
    CPaint* const pLast = LastSearchUnit(pRoot, bBack);
    CPaint* pStart = nullptr;
    bool bResumed = false;

    // Replace goes on in the shape of the last match first.
    if (!bFindOnly && !bReplaceAll && pView != nullptr && m_pCurShape != nullptr && bChanging) {
        CPaint* pCur = m_pCurShape;
        CString strText = TextOf(pCur);
        // A note position of 0 or more means the text of this shape is finished and the search is
        // already in its note.
        if (m_nNotePos < 0 && !strText.IsEmpty()) {
            while (
                (m_nTextPos = FindInText(strText, m_strFind, m_nTextPos, m_bMatchCase, m_bWholeWord, bBack))
                >= 0) {
                const int nAt = m_nTextPos;
                // Each single replacement gets its own transaction, so it can be undone alone. The
                // recalculation batch closes before the transaction does.
                pDoc->BeginUndoTransaction();
                BOOL bDone = FALSE;
                {
                    RecalcBatch batch(pView);
                    bDone = ReplaceTextMatch(pDoc, pView, pCur, nAt);
                }
                pDoc->EndUndoTransaction();
                if (!bDone) {
                    // Refused (a locked text): on after this match.
                    m_nTextPos = bBack ? nAt : nAt + nFind;
                    continue;
                }
                ShowMatchInView(pView, pCur);
                // Forward, the search resumes behind the inserted text, or it could match its own
                // result: "a" at 3 replaced by "aa" goes on at 5.
                if (!bBack)
                    m_nTextPos = nAt + nReplace;
                return 1;
            }
        }
        const CString strNote = pCur->GetDesc();
        // Notes are searched on map nodes only, and only when the option is on.
        if (m_bTextNotes && pCur->IsMapNode() && !strNote.IsEmpty()) {
            m_nNotePos = FindInText(strNote, m_strFind, m_nNotePos, m_bMatchCase, m_bWholeWord, bBack);
            if (m_nNotePos >= 0) {
                pDoc->BeginUndoTransaction();
                ReplaceNoteMatch(pDoc, pCur, m_nNotePos);
                pDoc->EndUndoTransaction();
                ShowNoteMatch(pView, pCur, pCur->GetDesc(), m_nNotePos, nReplace);
                ShowMatchInView(pView, pCur);
                if (!bBack)
                    m_nNotePos += nReplace;
                return 1;
            }
        }
        // The shape has nothing more: every unit after it is examined.
        m_nTextPos = m_nNotePos = -1;
        m_pCurShape = nullptr;
        if (pCur == pLast)
            return 0;
        pStart = NextSearchUnit(pCur, pRoot, bBack);
        // m_pCurShape is null by now, so without this flag the code below would start the page
        // over instead of going on after the shape.
        bResumed = true;
    }

    if (bResumed) {
        // pStart set above.
    } else if (bReplaceAll) {
        pStart = FirstSearchUnit(pRoot, bBack);
        // One transaction spans all replacements of the page. A page not yet shown gets none here,
        // and ShowForReplaceAll deals with it at the first match.
        if (pRec->m_bShown)
            BeginPageTransaction(pDoc);
        if (pView != nullptr) {
            pView->DeselectAll(-1);
            pView->SetMapActiveShape(nullptr);
        }
    } else {
        CPaint* pCur = m_pCurShape;
        // A map node with a note is visited again, since its note may hold more matches. A find in
        // the text left m_nTextPos at the end of the text, so the text yields nothing more and the
        // note comes next. Other shapes are left after one find.
        const bool bNoteLeft = pCur != nullptr && m_bTextNotes && pCur->IsMapNode()
            && !pCur->GetDesc().IsEmpty();
        if (pCur != nullptr && pCur == pLast && !bNoteLeft)
            return 0;
        if (pCur == nullptr) {
            pStart = FirstSearchUnit(pRoot, bBack);
            m_nTextPos = m_nNotePos = -1;
        } else if (bNoteLeft) {
            pStart = pCur;
        } else {
            pStart = NextSearchUnit(pCur, pRoot, bBack);
            m_nTextPos = m_nNotePos = -1;
        }
        m_pCurShape = nullptr;
    }
    // A page without units still goes through FinishPage, because the page transaction may have
    // been opened just above.
    if (pStart == nullptr)
        return FinishPage(pDoc, bReplaceAll);

    // Bounds the loop, so that it ends even if the walk never meets pLast.
    int nUnits = 0;
    pRoot->CountShapes(nUnits);
    CPaint* pUnit = pStart;
    for (int n = 0; n < nUnits && pUnit != nullptr; ++n) {
        if (m_bSearchLinked && !m_bInFolder) {
            // A failure while following one link is reported and the unit itself is still
            // searched.
            try {
                FollowLink(pUnit, *pRec);
            } catch (...) {
                AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
            }
        }
        if (bReplaceAll) {
            CString strText = TextOf(pUnit);
            if (!strText.IsEmpty()) {
                // Within one text replace all goes from the start forward, whatever the direction
                // of the walk over the units.
                m_nTextPos = 0;
                while (
                    (m_nTextPos = FindInText(strText, m_strFind, m_nTextPos, m_bMatchCase, m_bWholeWord, 0))
                    >= 0) {
                    const int nAt = m_nTextPos;
                    // Called only once a match exists, so a map without matches is not brought
                    // into a window.
                    if (!ShowForReplaceAll(ppDoc, pView, pRoot))
                        return 0;
                    pRec = *ppDoc;
                    pDoc = pRec->m_pDoc;
                    BOOL bDone = FALSE;
                    {
                        RecalcBatch batch(pView);
                        bDone = ReplaceTextMatch(pDoc, pView, pUnit, nAt);
                    }
                    if (bDone) {
                        // Positions must refer to the changed text, so it is read again. With
                        // "cat" to "category" in "cat cat", the first match at 0 moves on to 8 and
                        // the next is found at 9, in "category cat".
                        strText = TextOf(pUnit);
                        ++m_nReplaced;
                        m_nTextPos = nAt + nReplace;
                    } else {
                        // A refused text is unchanged, so skipping the match's length is enough to
                        // keep the loop from finding it again.
                        m_nTextPos = nAt + nFind;
                    }
                }
            }
            CString strNote = pUnit->GetDesc();
            if (m_bTextNotes && pUnit->IsMapNode() && !strNote.IsEmpty()) {
                m_nNotePos = 0;
                while (
                    (m_nNotePos = FindInText(strNote, m_strFind, m_nNotePos, m_bMatchCase, m_bWholeWord, 0))
                    >= 0) {
                    const int nAt = m_nNotePos;
                    if (!ShowForReplaceAll(ppDoc, pView, pRoot))
                        return 0;
                    pRec = *ppDoc;
                    pDoc = pRec->m_pDoc;
                    ReplaceNoteMatch(pDoc, pUnit, nAt);
                    strNote = pUnit->GetDesc();
                    ++m_nReplaced;
                    m_nNotePos = nAt + nReplace;
                }
            }
        } else {
            const CString strText = TextOf(pUnit);
            if (m_nNotePos < 0 && !strText.IsEmpty()) {
                while ((m_nTextPos =
                            FindInText(strText, m_strFind, m_nTextPos, m_bMatchCase, m_bWholeWord, bBack))
                       >= 0) {
                    const int nAt = m_nTextPos;
                    // Remembered so that the next call can go on from this unit.
                    m_pCurShape = pUnit;
                    if (!ShowForMatch(ppDoc, pView, pRoot))
                        return 0;
                    pRec = *ppDoc;
                    pDoc = pRec->m_pDoc;
                    if (bChanging) {
                        pDoc->BeginUndoTransaction();
                        BOOL bDone = FALSE;
                        {
                            RecalcBatch batch(pView);
                            bDone = ReplaceTextMatch(pDoc, pView, pUnit, nAt);
                        }
                        pDoc->EndUndoTransaction();
                        if (!bDone) {
                            m_nTextPos = bBack ? nAt : nAt + nFind;
                            continue;
                        }
                        if (!bBack)
                            m_nTextPos = nAt + nReplace;
                    } else {
                        m_bFoundInPass = 1;
                        // Marks the text as used up in the search direction, so a plain find stops
                        // once per text however many matches it holds.
                        m_nTextPos = bBack ? 0 : strText.GetLength();
                    }
                    ShowMatchInView(pView, pUnit);
                    return 1;
                }
            }
            const CString strNote = pUnit->GetDesc();
            if (m_bTextNotes && pUnit->IsMapNode() && !strNote.IsEmpty()) {
                m_nNotePos = FindInText(strNote, m_strFind, m_nNotePos, m_bMatchCase, m_bWholeWord, bBack);
                if (m_nNotePos >= 0) {
                    m_pCurShape = pUnit;
                    if (!ShowForMatch(ppDoc, pView, pRoot))
                        return 0;
                    pRec = *ppDoc;
                    pDoc = pRec->m_pDoc;
                    // After a replacement the new characters are selected, so the length changes
                    // with them.
                    int nSelected = nFind;
                    if (bChanging) {
                        pDoc->BeginUndoTransaction();
                        ReplaceNoteMatch(pDoc, pUnit, m_nNotePos);
                        pDoc->EndUndoTransaction();
                        nSelected = nReplace;
                    } else {
                        m_bFoundInPass = 1;
                    }
                    m_nTextPos = bBack ? 0 : TextOf(pUnit).GetLength();
                    ShowMatchInView(pView, pUnit);
                    ShowNoteMatch(pView, pUnit, pUnit->GetDesc(), m_nNotePos, nSelected);
                    // The next call goes on behind the selected characters: a find of length 4 at
                    // 7 continues at 11. Backward, the position stays at the match.
                    if (!bBack)
                        m_nNotePos += nSelected;
                    return 1;
                }
            }
        }
        // Tested after the unit was searched, so the last one is included.
        if (pUnit == pLast)
            break;
        pUnit = NextSearchUnit(pUnit, pRoot, bBack);
    }
    return FinishPage(pDoc, bReplaceAll);
}

// Closes the page transaction if it belongs to this document and clears the place, so the next
// search starts afresh. It returns 0 in every case, which lets SearchDocument hand the result
// straight on.
int CFindReplaceSearch::FinishPage(CVelmoraDoc* pDoc, int bReplaceAll)
{
    // The null test is needed besides the comparison, since two null pointers would also be equal.
    if (bReplaceAll && m_pPageTransaction == pDoc && pDoc != nullptr)
        pDoc->EndUndoTransaction();
    m_pPageTransaction = nullptr;
    m_pCurShape = nullptr;
    m_nTextPos = m_nNotePos = -1;
    return 0;
}

// Does nothing when the document's page transaction is already open, so the single end in
// FinishPage matches the begin.
void CFindReplaceSearch::BeginPageTransaction(CVelmoraDoc* pDoc)
{
    if (pDoc == nullptr || m_pPageTransaction == pDoc)
        return;
    pDoc->BeginUndoTransaction();
    m_pPageTransaction = pDoc;
}

// The view and root are passed by reference, so on success the caller works on with those of the
// shown map. On failure the user has been told and the caller only has to stop.
BOOL CFindReplaceSearch::ShowForMatch(CSearchDoc** ppDoc, CVelmoraView*& pView, CPaint*& pRoot)
{
    if (ShowSearchDocument(ppDoc, &pView, &pRoot, 0))
        return TRUE;
    ReportShowFailure(**ppDoc);
    return FALSE;
}

BOOL CFindReplaceSearch::ShowForReplaceAll(CSearchDoc** ppDoc, CVelmoraView*& pView, CPaint*& pRoot)
{
    // After the first match the page is shown and its transaction open, so further matches pass
    // here without showing it again.
    if ((*ppDoc)->m_bShown && m_pPageTransaction == (*ppDoc)->m_pDoc)
        return TRUE;
    // The shown root goes into a local, so the caller's root stays the one its walk began with.
    CPaint* pShownRoot = pRoot;
    if (ShowSearchDocument(ppDoc, &pView, &pShownRoot, 1))
        return TRUE;
    ReportShowFailure(**ppDoc);
    return FALSE;
}

void CFindReplaceSearch::ReportShowFailure(const CSearchDoc& doc)
{
    CString strText;
    strText.LoadString(IDS_CANNOT_OPEN_FILE);
    // The path is added because one search can run over several maps and the fixed text does not
    // name any.
    AfxMessageBox(strText + " " + doc.m_strPath, MB_OK);
}
