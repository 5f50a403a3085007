// Window classes: registration, lookup by name, the class longs and the class
// name of a window. Names compare ignoring A-Z case; a class stays registered
// while any window of it exists.
#include "platform/user/UserInternal.h"

#include <algorithm>
#include <cstring>

#include "platform/user/Window.h"

namespace platform::wm {

// Keeps the list of window classes in the state behind Wm() and answers questions about them. Both
// registration calls end in RegisterClassRecord, which checks the record, refuses a name already
// taken and adds a WindowClass with a fresh atom. Lookups by name or atom go through
// FindRegisteredClass, with FindClass falling back to RegisterDeclaredClass on a miss. The class
// longs and GetClassName start from a window handle and reach the class through pClass. ReadExtra
// and WriteExtra guard the extra bytes by refusing offsets outside the buffer.
std::shared_ptr<WindowClass> FindRegisteredClass(LPCTSTR name)
{
    if (name == nullptr)
        return nullptr;
    auto& classes = Wm().classes;
    // An atom in the low word (MAKEINTATOM) names a class too.
    const auto value = reinterpret_cast<uintptr_t>(name);
    // Values up to 0xFFFF are compared as atoms and not dereferenced; only larger ones are read as
    // strings. Null has returned already, or it would be taken for atom 0.
    for (const auto& cls : classes) {
        if (value <= 0xFFFF ? cls->atom == value : CompareNoCaseAscii(cls->strName, name) == 0)
            return cls;
    }
    return nullptr;
}

std::shared_ptr<WindowClass> FindClass(LPCTSTR name)
{
    // RegisterDeclaredClass runs only on a miss. Callers that must not trigger it, such as
    // UnregisterClass, use FindRegisteredClass instead.
    if (auto cls = FindRegisteredClass(name))
        return cls;
    return RegisterDeclaredClass(name);
}

bool IsValidClass(const WNDCLASSEX& wc)
{
    // Null and atom values are ruled out before the first character is read. The lower bounds on
    // the extra sizes keep the later casts to size_t from turning a negative size into a huge one.
    return wc.lpszClassName != nullptr && reinterpret_cast<uintptr_t>(wc.lpszClassName) > 0xFFFF
        && *wc.lpszClassName != '\0' && wc.lpfnWndProc != nullptr && wc.cbClsExtra >= 0 && wc.cbWndExtra >= 0
        && wc.cbClsExtra <= 40 && wc.cbWndExtra <= 256;
}

ATOM RegisterClassRecord(const WNDCLASSEX& wc)
{
    if (!IsValidClass(wc) || FindRegisteredClass(wc.lpszClassName))
        return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->strName = wc.lpszClassName;
    cls->atom = Wm().nNextAtom++;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->cbClsExtra = wc.cbClsExtra;
    cls->cbWndExtra = wc.cbWndExtra;
    cls->hInstance = wc.hInstance;
    cls->hIcon = wc.hIcon;
    cls->hIconSm = wc.hIconSm;
    cls->hCursor = wc.hCursor;
    cls->hbrBackground = wc.hbrBackground;
    // A menu named by a low-word number has no string to copy, so strMenuName stays empty for it.
    if (wc.lpszMenuName != nullptr && reinterpret_cast<uintptr_t>(wc.lpszMenuName) > 0xFFFF)
        cls->strMenuName = wc.lpszMenuName;
    cls->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    Wm().classes.push_back(cls);
    return cls->atom;
}

namespace {

// Extra bytes hold pointer-wide values at byte offsets.
bool ExtraFits(const std::vector<BYTE>& extra, int index)
{
    // With 8-byte values and 16 extra bytes, index 8 fits (8 + 8 = 16) and index 9 does not. The
    // sign test must come first: cast to size_t, -4 plus 8 would wrap round to 4 and pass.
    return index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= extra.size();
}

}  // namespace

LONG_PTR ReadExtra(const std::vector<BYTE>& extra, int index, bool& ok)
{
    LONG_PTR value = 0;
    // When the offset does not fit, the value stays 0, so only ok tells that from a stored 0. The
    // copy is by memcpy because the offset need not be aligned.
    ok = ExtraFits(extra, index);
    if (ok)
        std::memcpy(&value, extra.data() + index, sizeof(value));
    return value;
}

LONG_PTR WriteExtra(std::vector<BYTE>& extra, int index, LONG_PTR value, bool& ok)
{
    bool bFits = false;
    LONG_PTR old = ReadExtra(extra, index, bFits);
    ok = bFits;
    if (ok)
        std::memcpy(extra.data() + index, &value, sizeof(value));
    return old;
}

}  // namespace platform::wm

using namespace platform::wm;

ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (lpWndClass == nullptr)
        return 0;
    WNDCLASSEX wc;
    wc.style = lpWndClass->style;
    wc.lpfnWndProc = lpWndClass->lpfnWndProc;
    wc.cbClsExtra = lpWndClass->cbClsExtra;
    wc.cbWndExtra = lpWndClass->cbWndExtra;
    wc.hInstance = lpWndClass->hInstance;
    wc.hIcon = lpWndClass->hIcon;
    wc.hCursor = lpWndClass->hCursor;
    wc.hbrBackground = lpWndClass->hbrBackground;
    wc.lpszMenuName = lpWndClass->lpszMenuName;
    wc.lpszClassName = lpWndClass->lpszClassName;
    return RegisterClassRecord(wc);
}

ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass)
{
    if (lpWndClass == nullptr || lpWndClass->cbSize != sizeof(WNDCLASSEX))
        return 0;
    return RegisterClassRecord(*lpWndClass);
}

BOOL UnregisterClass(LPCTSTR lpClassName, HINSTANCE /*hInstance*/)
{
    auto cls = FindRegisteredClass(lpClassName);
    // A class in use is refused; nWindows is raised in CreateWindowEx and lowered in Remove.
    if (!cls || cls->nWindows > 0)
        return FALSE;
    auto& classes = Wm().classes;
    // The search cannot miss, since cls came from this same list; erasing end() would be
    // undefined.
    classes.erase(std::find(classes.begin(), classes.end(), cls));
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE /*hInstance*/, LPCTSTR lpClassName, LPWNDCLASS lpWndClass)
{
    auto cls = FindClass(lpClassName);
    if (!cls || lpWndClass == nullptr)
        return FALSE;
    lpWndClass->style = cls->style;
    lpWndClass->lpfnWndProc = cls->proc;
    lpWndClass->cbClsExtra = cls->cbClsExtra;
    lpWndClass->cbWndExtra = cls->cbWndExtra;
    lpWndClass->hInstance = cls->hInstance;
    lpWndClass->hIcon = cls->hIcon;
    lpWndClass->hCursor = cls->hCursor;
    lpWndClass->hbrBackground = cls->hbrBackground;
    // Both strings point into the class record rather than to copies, so the caller must not free
    // them or keep them beyond the class.
    lpWndClass->lpszMenuName = cls->strMenuName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(cls->strMenuName);
    lpWndClass->lpszClassName = cls->strName;
    return TRUE;
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpClassName == nullptr || nMaxCount <= 0)
        return 0;
    const CString name = pWnd->pClass ? pWnd->pClass->strName : CString("#32769");
    // nMaxCount includes the terminator: "Button" with room for 4 gives n = min(6, 3) = 3, stores
    // "But" and returns 3.
    const int n = std::min(name.GetLength(), nMaxCount - 1);
    std::memcpy(lpClassName, static_cast<LPCTSTR>(name), static_cast<size_t>(n));
    lpClassName[n] = '\0';
    return n;
}

ULONG_PTR GetClassLong(HWND hWnd, int nIndex)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || !pWnd->pClass)
        return 0;
    const WindowClass& cls = *pWnd->pClass;
    switch (nIndex) {
    case GCL_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(cls.hbrBackground);
    case GCL_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(cls.hCursor);
    case GCL_HICON:
        return reinterpret_cast<ULONG_PTR>(cls.hIcon);
    case GCL_HICONSM:
        return reinterpret_cast<ULONG_PTR>(cls.hIconSm);
    case GCL_HMODULE:
        return reinterpret_cast<ULONG_PTR>(cls.hInstance);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(cls.cbWndExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(cls.cbClsExtra);
    case GCL_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(cls.proc);
    case GCL_STYLE:
        return cls.style;
    case GCW_ATOM:
        return cls.atom;
    default: {
        // Other indexes are byte offsets into the class's extra bytes. One that does not fit
        // yields 0, the same as a stored zero.
        bool ok = false;
        return static_cast<ULONG_PTR>(ReadExtra(cls.extra, nIndex, ok));
    }
    }
}

ULONG_PTR SetClassLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || !pWnd->pClass)
        return 0;
    WindowClass& cls = *pWnd->pClass;
    // Read before the switch overwrites it. The record is shared, so a change here reaches the
    // other windows of the class too.
    const ULONG_PTR old = GetClassLong(hWnd, nIndex);
    switch (nIndex) {
    case GCL_HBRBACKGROUND:
        cls.hbrBackground = reinterpret_cast<HBRUSH>(dwNewLong);
        break;
    case GCL_HCURSOR:
        cls.hCursor = reinterpret_cast<HCURSOR>(dwNewLong);
        break;
    case GCL_HICON:
        cls.hIcon = reinterpret_cast<HICON>(dwNewLong);
        break;
    case GCL_HICONSM:
        cls.hIconSm = reinterpret_cast<HICON>(dwNewLong);
        break;
    case GCL_WNDPROC:
        // Affects windows created later: CreateWindowEx copies proc into each window, so existing
        // ones keep theirs.
        cls.proc = reinterpret_cast<WNDPROC>(dwNewLong);
        break;
    case GCL_STYLE:
        cls.style = static_cast<UINT>(dwNewLong);
        break;
    default: {
        // Indexes that GetClassLong can read but that have no case here, such as GCL_CBWNDEXTRA or
        // GCW_ATOM, are negative, so WriteExtra refuses them and the answer is 0.
        bool ok = false;
        WriteExtra(cls.extra, nIndex, dwNewLong, ok);
        return ok ? old : 0;
    }
    }
    return old;
}
