// CEditText: the text an edit control holds, with its selection, its one
// level of undo and its modify flag; no window and no drawing. Positions are
// byte offsets into the 8-bit text, whose line ends are CR LF.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class CEditText {
public:
    // How an edit enters the undo record.
    enum class UndoMode {
        None,      // the change cannot be undone: the record is emptied
        New,       // the change is the record
        Coalesce,  // typing, Backspace and Delete: joins a record it touches
    };

    const std::string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }

    // The selection runs between the anchor (where it began) and the caret
    // (the end that moves); either may come first.
    int Anchor() const { return m_nAnchor; }
    int Caret() const { return m_nCaret; }
    int SelStart() const { return m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret; }
    int SelEnd() const { return m_nAnchor < m_nCaret ? m_nCaret : m_nAnchor; }
    bool HasSelection() const { return m_nAnchor != m_nCaret; }
    // Both ends are clamped to the text.
    void SetSel(int nAnchor, int nCaret);

    // Replaces the whole text: the selection goes to the start, the undo
    // record is emptied and the modify flag cleared.
    void SetText(std::string_view text);
    // Replaces [nStart, nEnd) (clamped) with text and leaves the caret after
    // it, without selection. Sets the modify flag.
    void Replace(int nStart, int nEnd, std::string_view text, UndoMode mode);

    // Undo swaps the text back and keeps the change it undid as the new
    // record, so a second undo redoes it. The restored text is selected.
    bool CanUndo() const { return m_undo.bValid; }
    bool Undo();
    void EmptyUndo() { m_undo = {}; }

    bool IsModified() const { return m_bModified; }
    void SetModified(bool bModified) { m_bModified = bModified; }

private:
    // The text [nPos, nPos + nInserted) replaced strDeleted.
    struct UndoRecord {
        bool bValid = false;
        bool bCoalesce = false;
        int nPos = 0;
        int nInserted = 0;
        std::string strDeleted;
    };

    bool JoinRecord(int nStart, int nEnd, std::string_view text);

    std::string m_text;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    UndoRecord m_undo;
    bool m_bModified = false;
};

}  // namespace platform
