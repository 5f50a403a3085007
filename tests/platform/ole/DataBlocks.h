// Data that the clipboard and data object tests hand over and read back:
// global memory blocks made from bytes or text, a block's bytes, and a small
// enhanced metafile.
#pragma once

#include <cstring>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"

namespace oletest {

// A movable block holding the bytes.
inline HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// A movable block holding the text and its terminating NUL.
inline HGLOBAL TextBlock(const std::string& text)
{
    return Block(std::string(text.c_str(), text.size() + 1));
}

// A block's bytes ("<none>" for no block).
inline std::string BytesOf(HGLOBAL h)
{
    if (h == nullptr)
        return "<none>";
    const auto* p = static_cast<const char*>(GlobalLock(h));
    std::string bytes(p, GlobalSize(h));
    GlobalUnlock(h);
    return bytes;
}

// A picture of a size x size rectangle.
inline HENHMETAFILE MakeEmf(int size)
{
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    Rectangle(dc, 0, 0, size, size);
    return CloseEnhMetaFile(dc);
}

}  // namespace oletest
