// The drag loop's default cursors, drawn here from character maps: the arrow
// with a box below it for a move, with a plus badge for a copy and a bent
// arrow badge for a link; the system's "no" cursor where nothing drops. Made
// once per process as shared cursors, so nothing frees them.
#include <array>
#include <cstring>

#include "platform/ole/DragDrop.h"
#include "platform/user/Cursor.h"
#include "platform/user/Icon.h"

namespace platform {
namespace {

constexpr int kSize = 32;
// '.' shows what is beneath, 'X' black, 'o' white.
using Canvas = std::array<std::array<char, kSize>, kSize>;

constexpr const char* kArrow[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",       "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

// Badges, 9 by 9, put at the box's lower right.
constexpr const char* kPlus[] = {
    "XXXXXXXXX", "XoooooooX", "XoooXoooX", "XoooXoooX", "XoXXXXXoX",
    "XoooXoooX", "XoooXoooX", "XoooooooX", "XXXXXXXXX",
};
constexpr const char* kLink[] = {
    "XXXXXXXXX", "XoooooooX", "XoooXXXoX", "XooooXXoX", "XoooXoXoX",
    "XoooXoooX", "XoXXooooX", "XoooooooX", "XXXXXXXXX",
};

void Put(Canvas& c, const char* const* rows, int nRows, int x0, int y0)
{
    for (int y = 0; y < nRows; ++y) {
        const int n = static_cast<int>(std::strlen(rows[y]));
        for (int x = 0; x < n && x0 + x < kSize; ++x) {
            if (rows[y][x] == 'X' || rows[y][x] == 'o')
                c[y0 + y][x0 + x] = rows[y][x];
        }
    }
}

// A dotted box below the arrow: the thing being dragged.
void PutBox(Canvas& c)
{
    constexpr int left = 7, top = 18, right = 21, bottom = 28;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool bEdge = y == top || y == bottom || x == left || x == right;
            if (bEdge)
                c[y][x] = ((x + y) % 2 == 0) ? 'X' : 'o';
        }
    }
}

HCURSOR Make(const Canvas& c)
{
    // The mask holds the AND rows above the XOR rows, 4 bytes a row.
    std::array<BYTE, kSize * 4 * 2> bits{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const BYTE bit = static_cast<BYTE>(0x80u >> (x % 8));
            const char ch = c[y][x];
            if (ch == '.')
                bits[y * 4 + x / 8] |= bit;  // AND 1: transparent
            if (ch == 'o')
                bits[(kSize + y) * 4 + x / 8] |= bit;  // XOR 1 over AND 0: white
        }
    }
    HBITMAP hbmMask = CreateBitmap(kSize, 2 * kSize, 1, 1, bits.data());
    ICONINFO info{FALSE, 0, 0, hbmMask, nullptr};
    HCURSOR cursor = CreateSharedIcon(&info);
    DeleteObject(hbmMask);
    return cursor;
}

HCURSOR MakeDragCursor(const char* const* badge)
{
    Canvas c;
    for (auto& row : c)
        row.fill('.');
    PutBox(c);
    Put(c, kArrow, static_cast<int>(std::size(kArrow)), 0, 0);
    if (badge != nullptr)
        Put(c, badge, 9, 17, 22);
    return Make(c);
}

}  // namespace

HCURSOR DragCursorFor(DWORD effect)
{
    static const HCURSOR s_move = MakeDragCursor(nullptr);
    static const HCURSOR s_copy = MakeDragCursor(kPlus);
    static const HCURSOR s_link = MakeDragCursor(kLink);
    if (effect & DROPEFFECT_MOVE)
        return s_move;
    if (effect & DROPEFFECT_COPY)
        return s_copy;
    if (effect & DROPEFFECT_LINK)
        return s_link;
    return LoadCursor(nullptr, IDC_NO);
}

}  // namespace platform
