// The rich-edit control's text: UTF-16 characters, each with the index of its
// character format in a table of distinct formats; paragraphs, each ended by
// one break character (LF) but the last, with their formats; the selection
// (anchor and caret), the format the next typed character takes, the undo
// steps, the modified flag and the limit. Knows nothing of windows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/RichEdit.h"

namespace platform::richedit {

// A paragraph break in the text, whatever the line end it came as.
constexpr WCHAR kBreak = u'\n';
// The limit of a new control: no text a shape shows reaches it.
constexpr int kDefaultLimit = 1048576;

// A character format; the CFE_ bits of dwEffects that count are those of
// CFM_ALL's effects.
struct CharFormat {
    std::string strFace;  // ANSI, at most LF_FACESIZE - 1 bytes
    LONG yHeight = 200;   // twips
    DWORD dwEffects = 0;  // CFE_
    LONG yOffset = 0;     // twips, up positive
    COLORREF crTextColor = 0;
    BYTE bCharSet = ANSI_CHARSET;
    BYTE bPitchAndFamily = 0;

    bool operator==(const CharFormat&) const = default;
};

// A paragraph format, in twips.
struct ParaFormat {
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;  // later lines against the first
    WORD wAlignment = PFA_LEFT;
    std::vector<LONG> tabs;  // at most MAX_TAB_STOPS, ascending

    bool operator==(const ParaFormat&) const = default;
};

// How an edit joins the undo steps.
enum class UndoMode {
    None,    // not undoable; after a text change the steps go, as their positions no longer hold
    Step,    // a step of its own
    Typing,  // joins the typing step before it while the caret follows it
};

// What an edit changed, for layout: [nStart, nOldEnd) became
// [nStart, nNewEnd); a format change keeps nOldEnd == nNewEnd.
struct ChangedRange {
    int nStart = 0;
    int nOldEnd = 0;
    int nNewEnd = 0;
    bool bParagraphs = false;  // paragraph formats changed
};

// A stretch of characters of one format.
struct Run {
    int nStart = 0;
    int nLength = 0;
    int nFormat = 0;  // index into the format table
};

class CRichEditUndo;

class CRichEditModel {
public:
    CRichEditModel();
    ~CRichEditModel();
    CRichEditModel(const CRichEditModel&) = delete;
    CRichEditModel& operator=(const CRichEditModel&) = delete;

    // The text.
    int Length() const;
    const std::u16string& Text() const;
    std::u16string_view TextOf(int nStart, int nEnd) const;
    WCHAR CharAt(int nPos) const;

    // Character formats: the table and each character's index into it.
    int FormatCount() const;
    const CharFormat& Format(int nIndex) const;
    int FormatIndexAt(int nPos) const;
    const CharFormat& FormatAt(int nPos) const;
    // The runs covering [nStart, nEnd), in order.
    std::vector<Run> Runs(int nStart, int nEnd) const;
    // The format of new text in an empty control, and of SCF_DEFAULT.
    const CharFormat& DefaultFormat() const;
    void SetDefaultFormat(const CharFormat& format, DWORD dwMask);
    // The format the next typed character takes: the one before the caret
    // (the default at 0) unless set since the caret moved.
    const CharFormat& InsertionFormat() const;
    void SetInsertionFormat(const CharFormat& format, DWORD dwMask);

    // Paragraphs: n breaks make n + 1 paragraphs.
    int ParagraphCount() const;
    int ParagraphOf(int nPos) const;
    int ParagraphStart(int nPara) const;
    // The position of its break, or the text's length for the last.
    int ParagraphEnd(int nPara) const;
    const ParaFormat& ParagraphFormat(int nPara) const;

    // The selection: anchor and caret, clamped into the text.
    int Anchor() const;
    int Caret() const;
    int SelMin() const;
    int SelMax() const;
    void SetSelection(int nAnchor, int nCaret);

    // Replaces [nStart, nEnd) (ordered and clamped) with the text in the
    // format; CR LF and CR become one break. The caret goes behind the new
    // text. Takes the text whole, whatever the limit.
    ChangedRange Replace(int nStart, int nEnd, std::u16string_view text, const CharFormat& format,
                         UndoMode mode);
    // Sets the bits of dwMask of the format over [nStart, nEnd).
    ChangedRange SetCharFormat(int nStart, int nEnd, const CharFormat& format, DWORD dwMask, UndoMode mode);
    // The format of [nStart, nEnd) (of the character before nStart when
    // empty) and the CFM_ bits in which all its characters agree.
    DWORD GetCharFormat(int nStart, int nEnd, CharFormat& format) const;
    // Sets the PFM_ bits of dwMask on the paragraphs [nStart, nEnd) touches.
    ChangedRange SetParaFormat(int nStart, int nEnd, const ParaFormat& format, DWORD dwMask, UndoMode mode);
    // The first touched paragraph's format and the PFM_ bits all agree in.
    DWORD GetParaFormat(int nStart, int nEnd, ParaFormat& format) const;
    // Whether a character of [nStart, nEnd) is protected.
    bool IsProtected(int nStart, int nEnd) const;

    // Word boundaries: a word is letters and digits, then the spaces after.
    int WordStart(int nPos) const;
    int WordEnd(int nPos) const;
    int WordLeft(int nPos) const;
    int WordRight(int nPos) const;

    // Undo: the steps, newest last. Undo brings back the text, the formats
    // and the selection of the newest step.
    bool CanUndo() const;
    ChangedRange Undo();
    void EmptyUndo();
    // Ends the typing step, so the next typed character starts a new one.
    void CloseTyping();

    bool IsModified() const;
    void SetModified(bool bModified);
    int Limit() const;
    void SetLimit(int nLimit);

private:
    int ClampPos(int nPos) const;
    // The index of the format in the table, added when new.
    int FindOrAddFormat(const CharFormat& format);
    // Replaces [nStart, nEnd) with text whose characters take the formats
    // (one each) or, without them, nFormat; the breaks and paragraphs follow,
    // new paragraphs taking the format of the one they split.
    void Splice(int nStart, int nEnd, std::u16string_view text, const std::vector<int>* pFormats,
                int nFormat);
    // The paragraphs [nFirst, nLast] of [nStart, nEnd): the last is the one
    // holding the range's last character.
    void TouchedParagraphs(int nStart, int nEnd, int& nFirst, int& nLast) const;
    void Order(int& nStart, int& nEnd) const;
    // The index of the run holding the character at nPos (inside the text).
    size_t RunAt(int nPos) const;
    // Makes nPos the start of a run.
    void SplitRunAt(int nPos);
    // The format of each character of [nStart, nEnd).
    std::vector<int> FormatsOf(int nStart, int nEnd) const;
    // Replaces the runs over [nStart, nEnd) with runs of nNewLength
    // characters (starts counted from nStart), moving the later ones along,
    // and joins neighbours of one format.
    void SpliceRuns(int nStart, int nEnd, std::vector<Run> runs, int nNewLength);

    std::u16string m_text;
    std::vector<Run> m_runs;            // cover the text; neighbours differ in format
    std::vector<CharFormat> m_formats;  // distinct; [0] the default's first form
    std::vector<int> m_breaks;          // positions of the breaks, ascending
    std::vector<ParaFormat> m_paras;    // one per paragraph
    CharFormat m_default;
    CharFormat m_insertion;
    bool m_bInsertionSet = false;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    bool m_bModified = false;
    int m_nLimit = kDefaultLimit;
    std::unique_ptr<CRichEditUndo> m_pUndo;
};

}  // namespace platform::richedit
