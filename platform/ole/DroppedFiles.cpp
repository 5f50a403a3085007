// HDROP blocks made and read within their bounds, the windows that accept
// file lists, and a drop from the desktop at a point: to a drop target with
// the list as CF_HDROP, else to the nearest window that accepts files.
#include "platform/ole/DroppedFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/OleInternal.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// Builds, reads and delivers lists of file names held in one global memory block. MakeDropFiles
// writes the block, and its readers go through WithBlock, which locks it, has ParseBlock check the
// layout and unlocks it again. A desktop drop starts in DropFilesFromDesktop: FileDropWindowAt
// picks the window, then either a drag tracker brings a data object to its drop target or
// PostDropFiles queues WM_DROPFILES. A posted block belongs to the receiving window, which ends
// its use with DragFinish.
HGLOBAL AsGlobal(HDROP hDrop)
{
    return reinterpret_cast<HGLOBAL>(hDrop);
}

// The block's header and names as bounded views; false for a block that is
// not one (too short, names outside it).
struct DropBlock {
    DROPFILES header{};
    std::vector<std::pair<const char*, size_t>> names;  // within the locked block
    bool bOverLimit = false;                            // names left beyond the limit
};

// Reads a locked block of nSize bytes.
bool ParseBlock(const BYTE* p, size_t nSize, DropBlock& out)
{
    if (p == nullptr || nSize < sizeof(DROPFILES))
        return false;
    // Copied out instead of read through a cast pointer, so the header stays usable by value and
    // needs no alignment from the block.
    std::memcpy(&out.header, p, sizeof(DROPFILES));
    // The offset comes from the block itself, so it must lie after the header and within the size.
    // An offset equal to nSize passes and gives an empty list, as the loop below never starts.
    if (out.header.pFiles < sizeof(DROPFILES) || out.header.pFiles > nSize)
        return false;
    // Wide names are not ours to read: the list reads as empty.
    if (out.header.fWide)
        return true;
    size_t pos = out.header.pFiles;
    // An empty name is the end mark. With names "a.txt" and "b" after a 20-byte header, the first
    // is found at 20 with length 5, the second at 26 with length 1, and the zero at 28 ends the
    // list.
    while (pos < nSize && p[pos] != 0 && out.names.size() < kMaxDroppedFiles) {
        const void* pEnd = std::memchr(p + pos, 0, nSize - pos);
        if (pEnd == nullptr)
            break;  // the last name runs off the block: the list ends before it
        const size_t n = static_cast<const BYTE*>(pEnd) - (p + pos);
        out.names.emplace_back(reinterpret_cast<const char*>(p + pos), n);
        pos += n + 1;
    }
    // A list of exactly 1000 names followed by its final zero is within the limit; only a further
    // name after the last one read sets the flag.
    out.bOverLimit = out.names.size() == kMaxDroppedFiles && pos < nSize && p[pos] != 0;
    return true;
}

// Runs f on the parsed block while it is locked; false for a bad block.
template <class F>
bool WithBlock(HGLOBAL hGlobal, F f)
{
    const size_t nSize = GlobalSize(hGlobal);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hGlobal));
    if (p == nullptr)
        return false;
    DropBlock block;
    const bool bOk = ParseBlock(p, nSize, block);
    // The names are pointers into the locked block, so f must copy whatever it wants to keep
    // before it returns.
    if (bOk)
        f(block);
    GlobalUnlock(hGlobal);
    return bOk;
}

// The list as CF_HDROP. Each GetData hands out a new block.
class CFileListData final : public CComObjectBase<IDataObject, IID_IDataObject> {
public:
    explicit CFileListData(std::vector<CString> names)
        : m_names(std::move(names))
    {
    }

    HRESULT GetData(FORMATETC* pfe, STGMEDIUM* pmedium) override
    {
        if (pmedium == nullptr)
            return E_INVALIDARG;
        // This also refuses a null pfe, so GetData needs no test of its own for it.
        const HRESULT hr = QueryGetData(pfe);
        if (hr != S_OK)
            return hr;
        HGLOBAL hGlobal = MakeDropFiles(m_names, POINT(), FALSE);
        if (hGlobal == nullptr)
            return E_OUTOFMEMORY;
        pmedium->tymed = TYMED_HGLOBAL;
        pmedium->hGlobal = hGlobal;
        // With no release object set, the receiver owns the block and frees it through
        // ReleaseStgMedium.
        pmedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* pfe) override
    {
        if (pfe == nullptr)
            return E_INVALIDARG;
        if (pfe->cfFormat != CF_HDROP)
            return DV_E_FORMATETC;
        if (pfe->dwAspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        // tymed is a bit mask: a request that allows several media passes as long as a global
        // block is among them.
        if (!(pfe->tymed & TYMED_HGLOBAL))
            return DV_E_TYMED;
        return S_OK;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        if (pOut != nullptr)
            pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenum) override
    {
        if (ppenum == nullptr)
            return E_INVALIDARG;
        *ppenum = nullptr;
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        return platform::ole::CreateFormatEnumerator(
            {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}}, ppenum);
    }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ~CFileListData() override = default;

    std::vector<CString> m_names;
};

}  // namespace

HGLOBAL MakeDropFiles(const std::vector<CString>& names, POINT pt, BOOL fNC)
{
    if (names.empty() || names.size() > kMaxDroppedFiles)
        return nullptr;
    // The extra byte is the final zero that ends the list. Names "a" and "bc" need 20 + 1 + 2 + 3
    // = 26 bytes.
    size_t nBytes = sizeof(DROPFILES) + 1;
    for (const CString& name : names) {
        if (name.IsEmpty())
            return nullptr;
        nBytes += static_cast<size_t>(name.GetLength()) + 1;
        if (nBytes > kMaxDroppedFileBytes)
            return nullptr;
    }
    // Zeroed memory supplies the zero after each name and the one that ends the list, so the loop
    // below writes name bytes only.
    HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes);
    BYTE* p = static_cast<BYTE*>(GlobalLock(hGlobal));
    if (p == nullptr) {
        GlobalFree(hGlobal);
        return nullptr;
    }
    DROPFILES header{sizeof(DROPFILES), pt, fNC, FALSE};
    std::memcpy(p, &header, sizeof header);
    size_t pos = sizeof(DROPFILES);
    for (const CString& name : names) {
        const size_t n = static_cast<size_t>(name.GetLength());
        std::memcpy(p + pos, static_cast<LPCTSTR>(name), n);
        pos += n + 1;  // the zero is there already
    }
    GlobalUnlock(hGlobal);
    return hGlobal;
}

std::vector<CString> ReadDropFiles(HGLOBAL hDrop)
{
    std::vector<CString> out;
    // The names are copied into strings while the block is locked. A block that fails the checks
    // leaves the result empty, the same answer as for a list without names.
    WithBlock(hDrop, [&](const DropBlock& block) {
        for (const auto& [p, n] : block.names)
            out.emplace_back(p, static_cast<int>(n));
    });
    return out;
}

IDataObject* CreateFileListDataObject(const std::vector<CString>& names)
{
    // Refused lists make no object, as they make no block.
    HGLOBAL hCheck = MakeDropFiles(names, POINT(), FALSE);
    if (hCheck == nullptr)
        return nullptr;
    GlobalFree(hCheck);
    return new CFileListData(names);
}

HWND FileDropWindowAt(POINT ptScreen, bool* pbTarget)
{
    for (HWND h = DropWindowAt(ptScreen); h != nullptr;) {
        HWND hwndTarget = nullptr;
        // Only a target held by h itself counts. One reported for another window is passed over,
        // so that a nearer window with WS_EX_ACCEPTFILES still gets its turn first.
        if (FindDropTarget(h, &hwndTarget) != nullptr && hwndTarget == h) {
            if (pbTarget != nullptr)
                *pbTarget = true;
            return h;
        }
        if (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) {
            if (pbTarget != nullptr)
                *pbTarget = false;
            return h;
        }
        // The walk ends at the first window that is not a child. GetParent answers the owner for
        // an owned popup, and a drop must not climb from a dialog to the window that owns it.
        if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD))
            break;
        h = GetParent(h);
    }
    return nullptr;
}

bool PostDropFiles(HWND hwnd, POINT ptScreen, const std::vector<CString>& names)
{
    if (!IsWindow(hwnd))
        return false;
    POINT pt = ptScreen;
    ScreenToClient(hwnd, &pt);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // PtInRect leaves out the right and bottom edges. In a client area of 200 by 100, the point
    // (0, 0) is inside, while (-3, 10) and (200, 10) set fNC.
    HGLOBAL hGlobal = MakeDropFiles(names, pt, !PtInRect(&rc, pt));
    if (hGlobal == nullptr)
        return false;
    // Once posted, the block is the receiver's to free; only when posting fails is it still ours.
    if (!PostMessage(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(hGlobal), 0)) {
        GlobalFree(hGlobal);
        return false;
    }
    return true;
}

DWORD DropFilesFromDesktop(POINT ptScreen, const std::vector<CString>& names, DWORD keyState)
{
    bool bTarget = false;
    HWND hwnd = FileDropWindowAt(ptScreen, &bTarget);
    if (hwnd == nullptr)
        return DROPEFFECT_NONE;
    // The effect tells that the message was queued, not that the window has handled it.
    if (!bTarget)
        return PostDropFiles(hwnd, ptScreen, names) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    IDataObject* pData = CreateFileListDataObject(names);
    if (pData == nullptr)
        return DROPEFFECT_NONE;
    // Adopt takes over the reference the creator handed out. The tracker is declared after it and
    // so is destroyed first, while the data object is still held.
    CComPtr<IDataObject> data = CComPtr<IDataObject>::Adopt(pData);
    CDropTracker tracker(pData, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // The target has to be entered before it can be dropped on, so the point is reported once
    // ahead of Drop.
    tracker.Update(ptScreen, keyState);
    return tracker.Drop(ptScreen, keyState);
}

bool IsDropListOverLimit(HGLOBAL hDrop)
{
    bool bOver = false;
    // A block that cannot be parsed also answers false, so this says nothing about whether the
    // block is valid.
    WithBlock(hDrop, [&](const DropBlock& block) { bOver = block.bOverLimit; });
    return bOver;
}

}  // namespace platform

using namespace platform;

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    if (!IsWindow(hWnd))
        return;
    // The present style is read first so that only the one bit changes and the others are kept.
    const LONG_PTR ex = GetWindowLong(hWnd, GWL_EXSTYLE);
    SetWindowLong(hWnd, GWL_EXSTYLE,
                  fAccept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~LONG_PTR(WS_EX_ACCEPTFILES)));
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch)
{
    UINT result = 0;
    WithBlock(AsGlobal(hDrop), [&](const DropBlock& block) {
        if (iFile == 0xFFFFFFFFu) {
            result = static_cast<UINT>(block.names.size());
            return;
        }
        if (iFile >= block.names.size())
            return;
        const auto& [p, n] = block.names[iFile];
        if (lpszFile == nullptr) {
            result = static_cast<UINT>(n);
            return;
        }
        // Tested before the subtraction below, where a cch of 0 would wrap round to a huge count.
        if (cch == 0)
            return;
        // cch counts the closing zero. A name of 5 bytes read with a cch of 4 gives 3 bytes and a
        // zero, and the result is 3.
        const size_t nCopy = std::min<size_t>(n, cch - 1);
        std::memcpy(lpszFile, p, nCopy);
        lpszFile[nCopy] = '\0';
        result = static_cast<UINT>(nCopy);
    });
    return result;
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt)
{
    BOOL bClient = FALSE;
    const bool bOk = WithBlock(AsGlobal(hDrop), [&](const DropBlock& block) {
        // The point is filled in for UTF-16 lists too, as only their names are left unread.
        if (lppt != nullptr)
            *lppt = block.header.pt;
        bClient = block.header.fNC ? FALSE : TRUE;
    });
    // FALSE means either a point outside the client area or a bad block; in the second case *lppt
    // is left untouched.
    return bOk ? bClient : FALSE;
}

void DragFinish(HDROP hDrop)
{
    GlobalFree(AsGlobal(hDrop));
}
