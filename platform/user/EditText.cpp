// CEditText: the edit control's text, selection, undo record and modify flag.
#include "platform/user/EditText.h"

#include <algorithm>

namespace platform {

namespace {

int Clamp(int n, int nLength)
{
    return std::clamp(n, 0, nLength);
}

}  // namespace

void CEditText::SetSel(int nAnchor, int nCaret)
{
    m_nAnchor = Clamp(nAnchor, Length());
    m_nCaret = Clamp(nCaret, Length());
}

void CEditText::SetText(std::string_view text)
{
    m_text.assign(text);
    m_nAnchor = m_nCaret = 0;
    m_undo = {};
    m_bModified = false;
}

// A typed character, Backspace or Delete that meets the record's inserted
// text grows the record instead of replacing it, so one undo takes back a
// whole run of typing with its corrections.
bool CEditText::JoinRecord(int nStart, int nEnd, std::string_view text)
{
    if (!m_undo.bValid || !m_undo.bCoalesce)
        return false;
    UndoRecord& rec = m_undo;
    const int nInsertedEnd = rec.nPos + rec.nInserted;
    const std::string_view removed = std::string_view(m_text).substr(nStart, nEnd - nStart);
    if (nStart == nEnd && nStart == nInsertedEnd) {
        rec.nInserted += static_cast<int>(text.size());  // typing on
        return true;
    }
    if (!text.empty())
        return false;
    if (nStart >= rec.nPos && nEnd == nInsertedEnd) {
        rec.nInserted -= nEnd - nStart;  // Backspace over what was typed
        return true;
    }
    if (nEnd == rec.nPos && rec.nInserted == 0) {
        rec.strDeleted.insert(0, removed);  // Backspace before it
        rec.nPos = nStart;
        return true;
    }
    if (nStart == nInsertedEnd) {
        rec.strDeleted.append(removed);  // Delete after it
        return true;
    }
    return false;
}

void CEditText::Replace(int nStart, int nEnd, std::string_view text, UndoMode mode)
{
    nStart = Clamp(nStart, Length());
    nEnd = Clamp(nEnd, Length());
    if (nEnd < nStart)
        std::swap(nStart, nEnd);
    switch (mode) {
    case UndoMode::None:
        m_undo = {};
        break;
    case UndoMode::Coalesce:
        if (JoinRecord(nStart, nEnd, text))
            break;
        [[fallthrough]];
    case UndoMode::New:
        m_undo.bValid = true;
        m_undo.bCoalesce = mode == UndoMode::Coalesce;
        m_undo.nPos = nStart;
        m_undo.nInserted = static_cast<int>(text.size());
        m_undo.strDeleted = m_text.substr(nStart, nEnd - nStart);
        break;
    }
    m_text.replace(nStart, nEnd - nStart, text);
    m_nAnchor = m_nCaret = nStart + static_cast<int>(text.size());
    m_bModified = true;
}

bool CEditText::Undo()
{
    if (!m_undo.bValid)
        return false;
    UndoRecord rec = std::move(m_undo);
    const int nPos = Clamp(rec.nPos, Length());
    const int nInserted = std::min(rec.nInserted, Length() - nPos);
    std::string inserted = m_text.substr(nPos, nInserted);
    m_text.replace(nPos, nInserted, rec.strDeleted);
    m_undo.bValid = true;
    m_undo.nPos = nPos;
    m_undo.nInserted = static_cast<int>(rec.strDeleted.size());
    m_undo.strDeleted = std::move(inserted);
    m_nAnchor = nPos;
    m_nCaret = nPos + m_undo.nInserted;
    m_bModified = true;
    return true;
}

}  // namespace platform
