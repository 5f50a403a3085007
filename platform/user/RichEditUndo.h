// The rich-edit model's undo steps: what each edit removed or overwrote, so
// that undoing puts the text, the formats and the selection back. A typing
// step grows while the caret follows it.
#pragma once

#include <string>
#include <vector>

#include "platform/user/RichEditModel.h"

namespace platform::richedit {

struct UndoStep {
    enum class Kind { Text, CharFormat, ParaFormat };
    Kind kind = Kind::Text;
    int nStart = 0;
    int nInsertedLength = 0;           // the edit's new characters at nStart
    std::u16string removedText;        // what they replaced
    std::vector<int> removedFormats;   // the formats of removedText, one each
    std::vector<int> oldFormats;       // a format change: the range's formats before
    std::vector<ParaFormat> oldParas;  // the touched paragraphs' formats before
    int nFirstPara = 0;
    int nAnchorBefore = 0;
    int nCaretBefore = 0;
    bool bTyping = false;
    bool bWasModified = false;
};

class CRichEditUndo {
public:
    bool CanUndo() const;
    // The newest step, or null.
    UndoStep* Last();
    // Adds a step; a typing step leaves the typing open, any other closes it.
    void Push(UndoStep step);
    // Removes the newest step and hands it back (call CanUndo first); closes
    // the typing.
    UndoStep Pop();
    void Clear();
    // Ends the open typing step.
    void CloseTyping();
    // Whether the newest step is a typing step that may still grow.
    bool IsTypingOpen() const;

private:
    std::vector<UndoStep> m_steps;
    bool m_bTypingOpen = false;
};

}  // namespace platform::richedit
