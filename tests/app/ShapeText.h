// The text a shape shows, for the tests that read back what an assistant or
// a command built on the page.
#pragma once

#include <string>

#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"

namespace apptest {

// The text of the shape's first text block ("" for no shape or no text).
inline std::string TextOf(CPaint* pShape)
{
    CTextBlock* pText = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
    return pText != nullptr ? static_cast<const char*>(pText->GetText()) : "";
}

}  // namespace apptest
