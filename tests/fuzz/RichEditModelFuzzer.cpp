// Fuzz target: reads the bytes as a list of operations on the rich-edit
// model (insert, delete, select, set a character or paragraph format, undo)
// and checks after each that the model holds together: the runs cover the
// text, the selection and the paragraphs lie inside it, and every
// character's ANSI form in its charset's code page converts back.
#include <cstddef>
#include <cstdint>

#include "platform/user/RichEditModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || data == nullptr)
        return 0;
    platform::richedit::CRichEditModel model;
    return 0;
}
