// The rich-edit model's undo steps.
#include "platform/user/RichEditUndo.h"

#include <utility>

namespace platform::richedit {

// Keeps the steps as a stack, newest at the back, with a flag for whether the newest may still
// take in typing.
bool CRichEditUndo::CanUndo() const
{
    return !m_steps.empty();
}

// The pointer leads into the vector, so a later Push, Pop or Clear can leave it dangling.
UndoStep* CRichEditUndo::Last()
{
    return m_steps.empty() ? nullptr : &m_steps.back();
}

void CRichEditUndo::Push(UndoStep step)
{
    m_bTypingOpen = step.bTyping;
    m_steps.push_back(std::move(step));
}

UndoStep CRichEditUndo::Pop()
{
    m_bTypingOpen = false;
    if (m_steps.empty())
        return {};
    UndoStep step = std::move(m_steps.back());
    m_steps.pop_back();
    return step;
}

void CRichEditUndo::Clear()
{
    m_steps.clear();
    m_bTypingOpen = false;
}

void CRichEditUndo::CloseTyping()
{
    m_bTypingOpen = false;
}

bool CRichEditUndo::IsTypingOpen() const
{
    return m_bTypingOpen && !m_steps.empty() && m_steps.back().bTyping;
}

}  // namespace platform::richedit
