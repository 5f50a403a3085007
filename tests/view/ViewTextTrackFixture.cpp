// The text-tracking fixture: a box edited in place through the real editor,
// its steps settled, and the editor's formats compared with the block's runs.
#include "tests/view/ViewTextTrackFixture.h"

#include <sstream>

#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"

namespace viewtest {

// BeginOn makes a box and opens the in-place editor on it through Begin, while Type, Key and
// TypeUnicode drive that editor with window messages and Settle commits and closes it. Block,
// BlockText, CharRuns and ParaEnds read the stored text, EditorText and EditorSelection read the
// control, and CompareEditorWithBlock sets one against the other. The readers of the block fall
// back on m_pBox, which BeginOn sets, when they get a null object. Whatever talks to the editor
// needs an edit that is still open.
void ViewTextTrackFixture::SetUp()
{
    ViewFixture::SetUp();
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    View()->AttachPage(0);
    Pump();
}

CTextBlock* ViewTextTrackFixture::Block(CPaint* pObject) const
{
    CPaint* p = pObject != nullptr ? pObject : m_pBox;
    return p != nullptr ? p->GetTextBlock(0) : nullptr;
}

// Returns null when the edit does not open or the editor starts with other text than the block;
// m_pBox is set even then.
CShape* ViewTextTrackFixture::BeginOn(const char* pszText, const CHARRANGE* pSelection)
{
    m_pBox = AddBox(300, 300, 400, 120, pszText);
    // The text box is the box, as a shape's own text is.
    m_pBox->GetTextBlock(0)->TextWidth.SetValue(400);
    m_pBox->GetTextBlock(0)->TextHeight.SetValue(120);
    // Cleared after the box is made and sized, so the steps a test finds come from the edit.
    History()->RemoveAll();
    if (!Begin(m_pBox, pSelection))
        return nullptr;
    return m_pBox;
}

// Leaves m_pBox alone: after Begin on another object, CompareEditorWithBlock still reads the
// earlier box.
bool ViewTextTrackFixture::Begin(CPaint* pObject, const CHARRANGE* pSelection)
{
    View()->DeselectAll(-1);
    View()->SelectShape(pObject, FALSE);
    if (!View()->BeginTextEdit(pObject, pSelection, FALSE))
        return false;
    Pump();
    // The height the start of the edit asked for is not a change made
    // during it: steps are gathered from the first keystroke on.
    View()->m_bTextResized = 0;
    return EditorText() == BlockText(pObject);
}

void ViewTextTrackFixture::Type(const char* pszText)
{
    // Enter reaches a control as '\r', hence the swap. The BYTE cast stops sign extension: where
    // char is signed, 0xE9 would go out as -23 instead of 233.
    for (const char* p = pszText; *p != '\0'; ++p)
        Editor()->SendMessage(WM_CHAR, *p == '\n' ? '\r' : static_cast<BYTE>(*p), 1);
}

void ViewTextTrackFixture::Key(UINT nKey)
{
    Editor()->SendMessage(WM_KEYDOWN, nKey, 1);
    Editor()->SendMessage(WM_KEYUP, nKey, 1);
}

void ViewTextTrackFixture::TypeUnicode(unsigned nCodePoint)
{
    Editor()->SendMessage(WM_UNICHAR, nCodePoint, 1);
}

void ViewTextTrackFixture::Settle()
{
    // An unmodified edit skips the commit but is still ended.
    if (View()->IsTextModified())
        View()->CommitTextEdit(FALSE, TRUE);
    View()->EndTextEdit(TRUE);
    Pump();
}

void ViewTextTrackFixture::Command(UINT nId)
{
    View()->SendMessage(WM_COMMAND, nId);
    Pump();
}

std::string ViewTextTrackFixture::EditorText() const
{
    CString str;
    Editor()->GetWindowText(str);
    return static_cast<LPCTSTR>(str);
}

std::string ViewTextTrackFixture::BlockText(CPaint* pObject) const
{
    const CTextBlock* pText = Block(pObject);
    return pText != nullptr ? static_cast<LPCTSTR>(pText->GetText()) : std::string();
}

CHARRANGE ViewTextTrackFixture::EditorSelection() const
{
    // Starts at -1 so that an unfilled range is not mistaken for a caret at 0.
    CHARRANGE cr{-1, -1};
    Editor()->GetSel(cr);
    return cr;
}

std::vector<int> ViewTextTrackFixture::CurrentKinds() const
{
    std::vector<int> kinds;
    const CUndoTransaction* pTransaction = History()->GetCurrent();
    // Walks from the last entry to the first; without a current transaction it starts at -1 and
    // the list stays empty.
    for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
        kinds.push_back(pTransaction->GetAt(i)->GetKind());
    return kinds;
}

std::vector<ViewTextTrackFixture::Run> ViewTextTrackFixture::CharRuns(CPaint* pObject) const
{
    std::vector<Run> runs;
    const CTextBlock* pText = Block(pObject);
    for (int i = 0; pText != nullptr && i < pText->GetCharRunCount(); ++i) {
        const CCharacterRun* p = pText->GetCharacterRun(i);
        runs.emplace_back(p->m_nEnd, p->Font.GetValue(), p->Size.GetValue(), p->Color.GetValue(),
                          p->CharStyle.GetValue());
    }
    return runs;
}

std::vector<int> ViewTextTrackFixture::ParaEnds(CPaint* pObject) const
{
    std::vector<int> ends;
    const CTextBlock* pText = Block(pObject);
    for (int i = 0; pText != nullptr && i < pText->GetParaRunCount(); ++i)
        ends.push_back(pText->GetParagraphRun(i)->m_nEnd);
    return ends;
}

// Returns an empty string when both sides agree, otherwise a description of each difference found.
std::string ViewTextTrackFixture::CompareEditorWithBlock() const
{
    std::ostringstream out;
    const CTextBlock* pText = Block();
    if (pText == nullptr)
        return "no text block";
    CString strEditor;
    Editor()->GetWindowText(strEditor);
    if (strEditor != pText->GetText())
        out << "text: editor \"" << static_cast<LPCTSTR>(strEditor) << "\" block \""
            << static_cast<LPCTSTR>(pText->GetText()) << "\"\n";
    const CViewContext* pContext = View()->GetContext();
    const int nLength = pText->GetText().GetLength();
    CTextEditCtrl* pEditor = Editor();
    // Saved rather than assumed 0, so a value already set survives; the selection is put back
    // before the flag is.
    const int bBusy = pEditor->m_bBusy;
    pEditor->m_bBusy = 1;
    CHARRANGE sel{};
    pEditor->GetSel(sel);
    int nStart = 0;
    for (int i = 0; i < pText->GetCharRunCount() && nStart < nLength; ++i) {
        const CCharacterRun* pRun = pText->GetCharacterRun(i);
        // A run begins where the previous one ended, and its end is cut to the text: with length
        // 5, ends 3 and 9 give 0..3 and 3..5.
        const int nEnd = std::min<int>(pRun->m_nEnd, nLength);
        if (nEnd <= nStart)
            continue;
        pEditor->SetSel(nStart, nEnd);
        CHARFORMAT cf{};
        cf.cbSize = sizeof(cf);
        pEditor->GetSelectionCharFormat(cf);
        const CFontFace& face = pContext->GetFontEntry(pRun->Font.GetValue());
        const DWORD dwNeeded = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC
            | CFM_UNDERLINE | CFM_STRIKEOUT;
        // A rich edit control drops the mask bit of an attribute that varies across the selection,
        // so a missing bit means mixed formatting.
        if ((cf.dwMask & dwNeeded) != dwNeeded)
            out << "run " << i << " (" << nStart << ".." << nEnd << "): the editor's text is not uniform\n";
        if (face.GetName() != cf.szFaceName || face.GetCharSet() != cf.bCharSet)
            out << "run " << i << ": face " << static_cast<LPCTSTR>(face.GetName()) << "/"
                << int(face.GetCharSet()) << " editor " << cf.szFaceName << "/" << int(cf.bCharSet) << "\n";
        // A stored size below 1 is compared as 1.
        if (pContext->TwipsToFontSize(cf.yHeight) != std::max(1, pRun->Size.GetValue()))
            out << "run " << i << ": size " << pRun->Size.GetValue() << " editor twips " << cf.yHeight
                << "\n";
        if (pContext->GetPaletteColor(pRun->Color.GetValue()) != cf.crTextColor)
            out << "run " << i << ": colour " << int(pRun->Color.GetValue()) << "\n";
        // The low four bits are bold, italic, underline and strikeout in CHARFORMAT's effects; a
        // style of 0x13 is compared as 3, bold italic.
        if ((pRun->CharStyle.GetValue() & 0x0F) != (cf.dwEffects & 0x0F))
            out << "run " << i << ": style " << int(pRun->CharStyle.GetValue()) << " editor "
                << (cf.dwEffects & 0x0F) << "\n";
        nStart = nEnd;
    }
    pEditor->SetSel(sel);
    pEditor->m_bBusy = bBusy;
    return out.str();
}

}  // namespace viewtest
