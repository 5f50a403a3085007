// A map view with one text box whose text is edited in place: typing,
// keys and caret moves sent to the real editor, the steps settled as the
// document settles them, and the text block read back run by run.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "tests/view/ViewFixture.h"
#include "view/VelmoraView.h"

namespace viewtest {

class ViewTextTrackFixture : public ViewFixture {
protected:
    void SetUp() override;

    CTextEditCtrl* Editor() const { return View()->GetTextEditor(); }
    CUndoHistory* History() const { return Doc()->GetUndoHistory(); }
    CTextBlock* Block(CPaint* pObject = nullptr) const;

    // A box with the text, its edit begun with the range selected (null:
    // all of it). The editor holds the block's text with its formats.
    CShape* BeginOn(const char* pszText, const CHARRANGE* pSelection = nullptr);
    bool Begin(CPaint* pObject, const CHARRANGE* pSelection);

    // Characters typed one WM_CHAR each ('\n' as Enter), a key pressed, the
    // caret put at a position, a Unicode character typed.
    void Type(const char* pszText);
    void Key(UINT nKey);
    void Caret(long nPos) { Editor()->SetSel(nPos, nPos); }
    void SelectRange(long nStart, long nEnd) { Editor()->SetSel(nStart, nEnd); }
    void TypeUnicode(unsigned nCodePoint);
    // The pending step written back and the edit ended.
    void Settle();
    void Command(UINT nId);

    std::string EditorText() const;
    std::string BlockText(CPaint* pObject = nullptr) const;
    CHARRANGE EditorSelection() const;
    // Transactions up to the current one.
    int Steps() const { return History()->GetCurrentIndex() + 1; }
    // The kinds of the current transaction's records, oldest first.
    std::vector<int> CurrentKinds() const;

    // One character run of the block: end, font, size, colour, style.
    using Run = std::tuple<int, int, int, int, int>;
    std::vector<Run> CharRuns(CPaint* pObject = nullptr) const;
    std::vector<int> ParaEnds(CPaint* pObject = nullptr) const;
    // Empty when the editor shows the block's text in the block's formats
    // (face, charset, size, colour and style, run by run); else what
    // differs.
    std::string CompareEditorWithBlock() const;

    CShape* m_pBox = nullptr;
};

}  // namespace viewtest
