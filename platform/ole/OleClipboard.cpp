// The clipboard's side of data objects (see OleClipboard.h): the hidden
// window that owns the clipboard for a data object and renders from it, and
// OleSetClipboard, OleFlushClipboard and OleIsCurrentClipboard over it.
#include "platform/ole/OleClipboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ole/Clipboard.h"
#include "platform/ole/ClipboardInternal.h"
#include "platform/ole/OleInternal.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemClass.h"
#include "platform/user/Window.h"

namespace {

// Puts a data object on the clipboard without copying its data up front. OleSetClipboard keeps a
// counted reference and lists the formats with null handles; when one is read, the hidden window
// gets WM_RENDERFORMAT and fetches the data through GetData. The source, its format list and the
// window handle sit in one shared state, whose source the window procedure drops on
// WM_DESTROYCLIPBOARD. OleFlushClipboard renders what is still delayed before it lets the source
// go, since rendering needs the source.
constexpr const char* kWindowClass = "KestravOleClipboard";

struct OleClipboardState {
    HWND hwnd = nullptr;
    IDataObject* source = nullptr;  // counted: the clipboard's reference
    std::vector<UINT> formats;      // what was listed for it
};

OleClipboardState& State()
{
    // Allocated once and not deleted, so a window message that arrives while static objects are
    // being destroyed still finds a valid state.
    static auto* state = new OleClipboardState;
    return *state;
}

void ReleaseSource()
{
    OleClipboardState& state = State();
    // The state is emptied before Release: the last release can run the source's destructor, and
    // code there that comes back to the clipboard must find no source.
    IDataObject* source = std::exchange(state.source, nullptr);
    state.formats.clear();
    if (source != nullptr)
        source->Release();
}

bool IsBlockFormat(UINT format)
{
    return platform::clipboard::KindOf(format) == platform::clipboard::DataKind::GlobalBlock;
}

}  // namespace

DWORD platform::ole::ClipboardTymed(UINT format)
{
    switch (platform::clipboard::KindOf(format)) {
    case platform::clipboard::DataKind::GlobalBlock:
        return TYMED_HGLOBAL | TYMED_ISTREAM;
    case platform::clipboard::DataKind::GdiObject:
        // Other GDI formats yield 0, a mask no medium matches, so OfferedFormats leaves them out.
        return format == CF_BITMAP || format == CF_PALETTE ? TYMED_GDI : 0;
    case platform::clipboard::DataKind::EnhMetaFile:
        return TYMED_ENHMF;
    case platform::clipboard::DataKind::MetaFilePict:
        return TYMED_MFPICT;
    default:
        return 0;
    }
}

namespace {

using platform::ole::ClipboardTymed;

// The clipboard's handle for a medium the reader now owns; null when the
// medium holds nothing the clipboard keeps. The medium is used up.
HANDLE TakeMedium(UINT format, STGMEDIUM& medium)
{
    HANDLE h = nullptr;
    if (medium.tymed == TYMED_ISTREAM && IsBlockFormat(format)) {
        LARGE_INTEGER start;
        start.QuadPart = 0;
        // A stream may arrive with its seek pointer at the end of what was written, so it is
        // rewound first. If Seek fails, the format gets no handle.
        if (medium.pstm != nullptr && SUCCEEDED(medium.pstm->Seek(start, STREAM_SEEK_SET, nullptr)))
            h = platform::ole::ReadStreamToGlobal(medium.pstm);
    } else if ((medium.tymed & ClipboardTymed(format)) != 0) {
        if (medium.pUnkForRelease == nullptr) {
            // hGlobal shares a union with the other handles, so this also takes a bitmap or a
            // metafile. With pUnkForRelease set the provider still owns the data, and only a copy
            // can go to the clipboard.
            h = medium.hGlobal;
            medium.tymed = TYMED_NULL;  // taken: nothing left to release
        } else {
            h = platform::ole::CopyFormatData(format, medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
    return h;
}

// Asks the data object for a format and puts it on the clipboard.
void RenderFormat(UINT format)
{
    IDataObject* source = State().source;
    if (source == nullptr)
        return;
    source->AddRef();  // it may leave the clipboard while it renders
    FORMATETC request = {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1,
                         ClipboardTymed(format)};
    STGMEDIUM medium = {};
    if (SUCCEEDED(source->GetData(&request, &medium))) {
        HANDLE h = TakeMedium(format, medium);
        // SetClipboardData takes over the handle when it succeeds; after a failure it is still
        // ours and has to be freed.
        if (h != nullptr && SetClipboardData(format, h) == nullptr)
            platform::clipboard::FreeData(format, h);
    }
    source->Release();
}

void RenderAll()
{
    // A copy, because rendering runs the source's code, and a ReleaseSource in the meantime would
    // clear the list under the loop.
    const std::vector<UINT> formats = State().formats;
    for (UINT format : formats) {
        if (platform::IsClipboardFormatDelayed(format))
            RenderFormat(format);
    }
}

LRESULT CALLBACK ClipboardWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RENDERFORMAT:
        RenderFormat(static_cast<UINT>(wParam));
        return 0;
    case WM_RENDERALLFORMATS:
        RenderAll();
        return 0;
    case WM_DESTROYCLIPBOARD:
        ReleaseSource();
        return 0;
    case WM_DESTROY:
        ReleaseSource();
        if (State().hwnd == hwnd)
            State().hwnd = nullptr;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool DeclareClass()
{
    WNDCLASSEX wc;
    wc.lpfnWndProc = ClipboardWindowProc;
    wc.lpszClassName = kWindowClass;
    return platform::DeclareSystemClass(wc) != FALSE;
}

const bool g_bDeclared = DeclareClass();

// The formats of a data object the clipboard can offer, each once.
std::vector<UINT> OfferedFormats(IDataObject* pDataObj)
{
    std::vector<UINT> formats;
    IEnumFORMATETC* enumerator = nullptr;
    if (FAILED(pDataObj->EnumFormatEtc(DATADIR_GET, &enumerator)) || enumerator == nullptr)
        return formats;
    FORMATETC format;
    ULONG fetched = 0;
    // Bounded: a data object of another kind might enumerate without end.
    for (int n = 0; n < 4096 && enumerator->Next(1, &format, &fetched) == S_OK && fetched == 1; ++n) {
        if (format.ptd != nullptr)
            CoTaskMemFree(format.ptd);
        if (format.dwAspect != DVASPECT_CONTENT || (format.tymed & ClipboardTymed(format.cfFormat)) == 0)
            continue;
        // A format offered once as TYMED_HGLOBAL and again as TYMED_ISTREAM gets this far twice
        // but is listed once; RenderFormat asks for both media in one request.
        if (std::find(formats.begin(), formats.end(), format.cfFormat) == formats.end())
            formats.push_back(format.cfFormat);
    }
    enumerator->Release();
    return formats;
}

}  // namespace

namespace platform {

HWND GetOleClipboardWindow()
{
    OleClipboardState& state = State();
    if (state.hwnd == nullptr || !IsWindow(state.hwnd)) {
        (void)g_bDeclared;
        state.hwnd =
            CreateWindowEx(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }
    return state.hwnd;
}

HRESULT GetOleClipboardSource(LPDATAOBJECT* ppDataObj)
{
    if (ppDataObj == nullptr)
        return E_POINTER;
    *ppDataObj = nullptr;
    OleClipboardState& state = State();
    // A held source is not enough: another window may have taken the clipboard since, so the owner
    // is checked too.
    if (state.source == nullptr || state.hwnd == nullptr || GetClipboardOwner() != state.hwnd)
        return S_FALSE;
    state.source->AddRef();
    *ppDataObj = state.source;
    return S_OK;
}

}  // namespace platform

HRESULT OleSetClipboard(LPDATAOBJECT pDataObj)
{
    HWND hwnd = platform::GetOleClipboardWindow();
    if (hwnd == nullptr)
        return E_OUTOFMEMORY;
    // A null argument leaves another program's data alone; the clipboard is emptied only when our
    // window owns it.
    if (pDataObj == nullptr && GetClipboardOwner() != hwnd) {
        ReleaseSource();  // a source left from a clipboard that changed hands
        return S_OK;
    }
    if (!OpenClipboard(hwnd))
        return CLIPBRD_E_CANT_OPEN;
    if (pDataObj != nullptr)
        pDataObj->AddRef();  // before the old one goes: it may be the same
    if (!EmptyClipboard()) {
        if (pDataObj != nullptr)
            pDataObj->Release();
        CloseClipboard();
        return CLIPBRD_E_CANT_EMPTY;
    }
    // EmptyClipboard has already released the old source through WM_DESTROYCLIPBOARD if our window
    // was the owner. This call covers a source still held after another window took over.
    ReleaseSource();
    if (pDataObj != nullptr) {
        OleClipboardState& state = State();
        // The reference added above passes to the state. It is stored before the formats are
        // listed, so that a render request finds its source.
        state.source = pDataObj;
        state.formats = OfferedFormats(pDataObj);
        for (UINT format : state.formats)
            SetClipboardData(format, nullptr);
    }
    CloseClipboard();
    return S_OK;
}

HRESULT OleFlushClipboard()
{
    OleClipboardState& state = State();
    if (state.source == nullptr)
        return S_OK;
    HWND hwnd = platform::GetOleClipboardWindow();
    if (GetClipboardOwner() != hwnd) {
        ReleaseSource();
        return S_OK;
    }
    if (!OpenClipboard(hwnd))
        return CLIPBRD_E_CANT_OPEN;
    // Runs with the clipboard open, as SetClipboardData needs, and before ReleaseSource, because
    // RenderFormat does nothing without a source.
    RenderAll();
    ReleaseSource();
    CloseClipboard();
    return S_OK;
}

HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj)
{
    OleClipboardState& state = State();
    return pDataObj != nullptr && pDataObj == state.source && state.hwnd != nullptr
            && GetClipboardOwner() == state.hwnd
        ? S_OK
        : S_FALSE;
}
