// The rich-edit model's undo steps.
#include "platform/user/RichEditUndo.h"

#include <utility>

namespace platform::richedit {

bool CRichEditUndo::CanUndo() const
{
    return false;
}

UndoStep* CRichEditUndo::Last()
{
    return nullptr;
}

void CRichEditUndo::Push(UndoStep /*step*/)
{
}

UndoStep CRichEditUndo::Pop()
{
    return {};
}

void CRichEditUndo::Clear()
{
}

void CRichEditUndo::CloseTyping()
{
}

bool CRichEditUndo::IsTypingOpen() const
{
    return false;
}

}  // namespace platform::richedit
