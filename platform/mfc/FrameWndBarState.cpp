// CFrameWnd's bar state: the bars' places saved to and restored from the
// application's profile. A summary section holds the layout's version and
// the number of entries; each entry section holds one bar by its id: its
// visibility, side, row and place along the row (or its floating position,
// width and orientation), and its dock context's MRU places.
#include "platform/mfc/BarState.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/ProfileFile.h"
#include "platform/user/SystemValues.h"

namespace {

constexpr int kVersion = 1;
// Places and sizes are kept to what a window can take.
constexpr int kMaxExtent = 32767;
// Coordinates of floating places and MRU rectangles beyond this are
// nonsense, whatever the screen.
constexpr int kMaxCoordinate = 1000000;
// A floating bar's top-left corner stays this far inside the work area, so
// that the start of its caption can be taken with the mouse.
constexpr int kCaptionReach = 32;

struct SideName {
    UINT nDockBarID;
    const char* pszName;
};
constexpr SideName kSides[] = {
    {AFX_IDW_DOCKBAR_TOP, "Top"},
    {AFX_IDW_DOCKBAR_BOTTOM, "Bottom"},
    {AFX_IDW_DOCKBAR_LEFT, "Left"},
    {AFX_IDW_DOCKBAR_RIGHT, "Right"},
};
constexpr const char* kFloating = "Floating";
constexpr const char* kFixed = "Fixed";

std::string SummarySection(const std::string& strName)
{
    return strName + "-Summary";
}

std::string EntrySection(const std::string& strName, int nEntry)
{
    return strName + "-Bar" + std::to_string(nEntry);
}

// A decimal integer with an optional sign and nothing else; false for
// anything else, or a value outside [nMin, nMax].
bool ParseInt(const std::string& strText, int nMin, int nMax, int& nValue)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == '-' || strText[i] == '+'))
        bNegative = strText[i++] == '-';
    if (i == strText.size() || strText.size() - i > 10)
        return false;
    long long nRead = 0;
    for (; i < strText.size(); ++i) {
        if (strText[i] < '0' || strText[i] > '9')
            return false;
        nRead = nRead * 10 + (strText[i] - '0');
    }
    if (bNegative)
        nRead = -nRead;
    if (nRead < nMin || nRead > nMax)
        return false;
    nValue = static_cast<int>(nRead);
    return true;
}

class CEntryReader {
public:
    CEntryReader(const CProfileFile& profile, std::string strSection)
        : m_profile(profile)
        , m_strSection(std::move(strSection))
    {
    }
    bool Int(const char* pszKey, int nMin, int nMax, int& nValue) const
    {
        std::string strValue;
        return m_profile.Find(m_strSection, pszKey, strValue) && ParseInt(strValue, nMin, nMax, nValue);
    }
    bool Text(const char* pszKey, std::string& strValue) const
    {
        return m_profile.Find(m_strSection, pszKey, strValue);
    }

private:
    const CProfileFile& m_profile;
    std::string m_strSection;
};

class CEntryWriter {
public:
    CEntryWriter(CProfileFile& profile, std::string strSection)
        : m_profile(profile)
        , m_strSection(std::move(strSection))
    {
    }
    void Int(const char* pszKey, long nValue) { m_profile.Set(m_strSection, pszKey, std::to_string(nValue)); }
    void Text(const char* pszKey, const char* pszValue) { m_profile.Set(m_strSection, pszKey, pszValue); }

private:
    CProfileFile& m_profile;
    std::string m_strSection;
};

// The bars the state names: every bar of the frame with an id but the
// dock bars, in the order they joined.
std::vector<CControlBar*> StateBars(const CFrameWnd& frame)
{
    std::vector<CControlBar*> bars;
    POSITION pos = frame.m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(frame.m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd != nullptr && !pBar->IsDockBar() && pBar->GetDlgCtrlID() != 0)
            bars.push_back(pBar);
    }
    return bars;
}

// The work area, where floating bars must stay reachable.
CRect WorkArea()
{
    CRect rect(0, 0, 0, 0);
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0) || rect.IsRectEmpty())
        rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return rect;
}

// A floating frame's top-left corner moved into the work area far enough
// that its caption can be reached.
CPoint PullBack(CPoint pt)
{
    const CRect rectWork = WorkArea();
    pt.x = std::max<LONG>(std::min<LONG>(pt.x, rectWork.right - kCaptionReach), rectWork.left);
    pt.y = std::max<LONG>(std::min<LONG>(pt.y, rectWork.bottom - kCaptionReach), rectWork.top);
    return pt;
}

// --- Writing ---------------------------------------------------------------

void WriteEntry(CEntryWriter& out, CControlBar* pBar)
{
    out.Int("BarID", static_cast<long>(static_cast<UINT>(pBar->GetDlgCtrlID())));
    out.Int("Visible", pBar->IsVisible() ? 1 : 0);
    CDockBar* pDockBar = pBar->m_pDockBar;
    if (pDockBar != nullptr && pDockBar->m_bFloating) {
        out.Text("Side", kFloating);
        CRect rect;
        if (CFrameWnd* pMiniFrame = AfxGetParentFrame(pBar))
            pMiniFrame->GetWindowRect(&rect);
        else
            pBar->GetWindowRect(&rect);
        out.Int("XPos", rect.left);
        out.Int("YPos", rect.top);
        out.Int("Horz", (pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0 ? 1 : 0);
        // The place it keeps on a side to dock back to.
        if (const CFrameWnd* pSite = pBar->m_pDockSite) {
            for (const SideName& side : kSides) {
                auto* pSide =
                    dynamic_cast<CDockBar*>(const_cast<CFrameWnd*>(pSite)->GetControlBar(side.nDockBarID));
                const int nPos = pSide != nullptr ? pSide->FindPlaceHolder(pBar) : -1;
                if (nPos <= 0)
                    continue;
                int nRow = 0;
                for (int i = 1; i < nPos; ++i) {
                    if (pSide->m_arrBars[i] == nullptr)
                        ++nRow;
                }
                out.Text("DockSide", side.pszName);
                out.Int("Row", nRow);
                break;
            }
        }
    } else if (pDockBar != nullptr) {
        const char* pszSide = kFixed;
        for (const SideName& side : kSides) {
            if (static_cast<UINT>(pDockBar->GetDlgCtrlID()) == side.nDockBarID)
                pszSide = side.pszName;
        }
        out.Text("Side", pszSide);
        const int nPos = pDockBar->FindBar(pBar);
        int nRow = 0;
        for (int i = 1; i < nPos; ++i) {
            if (pDockBar->m_arrBars[i] == nullptr)
                ++nRow;
        }
        CRect rect;
        pBar->GetWindowRect(&rect);
        pDockBar->ScreenToClient(&rect);
        out.Int("Row", nRow);
        out.Int("Place", (pDockBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0 ? rect.left : rect.top);
    } else {
        out.Text("Side", kFixed);
    }
    out.Int("Width", pBar->m_nMRUWidth);
    if (const CDockContext* pContext = pBar->m_pDockContext) {
        out.Int("MRUDockID", static_cast<long>(pContext->m_uMRUDockID));
        out.Int("MRUDockLeft", pContext->m_rectMRUDockPos.left);
        out.Int("MRUDockTop", pContext->m_rectMRUDockPos.top);
        out.Int("MRUDockRight", pContext->m_rectMRUDockPos.right);
        out.Int("MRUDockBottom", pContext->m_rectMRUDockPos.bottom);
        out.Int("MRUFloatStyle", static_cast<long>(pContext->m_dwMRUFloatStyle));
        out.Int("MRUFloatX", pContext->m_ptMRUFloatPos.x);
        out.Int("MRUFloatY", pContext->m_ptMRUFloatPos.y);
    }
}

// --- Reading -----------------------------------------------------------------

struct DockedEntry {
    CControlBar* pBar = nullptr;
    int nRow = 0;
    int nPlace = 0;
    int nEntry = 0;  // keeps the state's order among equals
    // A floating bar's place on the side, kept to dock back to.
    bool bPlaceHolder = false;
};

struct FloatingEntry {
    CControlBar* pBar = nullptr;
    CPoint pt;
    DWORD dwStyle = CBRS_ALIGN_TOP;
};

// The dock context's MRU values of an entry, each group only when all of it
// is sound.
void ReadMRU(const CEntryReader& in, CControlBar* pBar)
{
    CDockContext* pContext = pBar->m_pDockContext;
    if (pContext == nullptr)
        return;
    int nDockID = 0;
    if (in.Int("MRUDockID", 0, 0xFFFF, nDockID)
        && (nDockID == 0
            || (nDockID >= static_cast<int>(AFX_IDW_DOCKBAR_TOP)
                && nDockID <= static_cast<int>(AFX_IDW_DOCKBAR_BOTTOM))))
        pContext->m_uMRUDockID = static_cast<UINT>(nDockID);
    int l = 0, t = 0, r = 0, b = 0;
    if (in.Int("MRUDockLeft", -kMaxCoordinate, kMaxCoordinate, l)
        && in.Int("MRUDockTop", -kMaxCoordinate, kMaxCoordinate, t)
        && in.Int("MRUDockRight", -kMaxCoordinate, kMaxCoordinate, r)
        && in.Int("MRUDockBottom", -kMaxCoordinate, kMaxCoordinate, b) && r >= l && b >= t
        && r - l <= kMaxExtent && b - t <= kMaxExtent)
        pContext->m_rectMRUDockPos.SetRect(l, t, r, b);
    int nStyle = 0;
    if (in.Int("MRUFloatStyle", 0, INT_MAX, nStyle))
        pContext->m_dwMRUFloatStyle = static_cast<DWORD>(nStyle)
            & (CBRS_ALIGN_ANY | CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED);
    int x = 0, y = 0;
    if (in.Int("MRUFloatX", -kMaxCoordinate, kMaxCoordinate, x)
        && in.Int("MRUFloatY", -kMaxCoordinate, kMaxCoordinate, y))
        pContext->m_ptMRUFloatPos = PullBack(CPoint(x, y));
}

// Splits a dock bar's entries into rows (without their row ends).
std::vector<std::vector<void*>> Rows(const CDockBar& dockBar)
{
    std::vector<std::vector<void*>> rows(1);
    for (int nPos = 1; nPos < dockBar.m_arrBars.GetSize(); ++nPos) {
        void* p = dockBar.m_arrBars[nPos];
        if (p == nullptr)
            rows.emplace_back();
        else
            rows.back().push_back(p);
    }
    return rows;
}

// Puts the state's bars of one side in their rows, in front of the rows of
// the bars the state does not name, each bar at its place along its row.
void PlaceOnSide(CFrameWnd& frame, CDockBar& dockBar, std::vector<DockedEntry>& entries)
{
    // A place kept only for a bar that floats.
    std::erase_if(entries,
                  [](const DockedEntry& entry) { return entry.bPlaceHolder && !entry.pBar->IsFloating(); });
    for (const DockedEntry& entry : entries) {
        if (!entry.bPlaceHolder && entry.pBar->m_pDockBar != &dockBar)
            frame.DockControlBar(entry.pBar, &dockBar);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const DockedEntry& a, const DockedEntry& b) {
        return a.nRow != b.nRow    ? a.nRow < b.nRow
            : a.nPlace != b.nPlace ? a.nPlace < b.nPlace
                                   : a.nEntry < b.nEntry;
    });
    // The other bars' rows, without the state's bars (they hold no
    // placeholder of a bar that is docked).
    std::set<void*> named;
    for (const DockedEntry& entry : entries) {
        named.insert(entry.pBar);
        const auto nID = static_cast<uintptr_t>(static_cast<UINT>(entry.pBar->GetDlgCtrlID()));
        if (nID < 0x10000)
            named.insert(reinterpret_cast<void*>(nID));
    }
    std::vector<std::vector<void*>> rest;
    for (std::vector<void*>& row : Rows(dockBar)) {
        std::erase_if(row, [&](void* p) { return named.count(p) != 0; });
        if (!row.empty())
            rest.push_back(std::move(row));
    }
    dockBar.m_arrBars.RemoveAll();
    dockBar.m_arrBars.Add(nullptr);
    const BOOL bHorz = (dockBar.GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        CControlBar* pBar = entries[i].pBar;
        if (entries[i].bPlaceHolder)
            dockBar.m_arrBars.Add(
                reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<UINT>(pBar->GetDlgCtrlID()))));
        else
            dockBar.m_arrBars.Add(pBar);
        if (i + 1 == entries.size() || entries[i + 1].nRow != entries[i].nRow)
            dockBar.m_arrBars.Add(nullptr);
        if (entries[i].bPlaceHolder)
            continue;
        // The layout pushes it clear of the bars before it.
        pBar->SetWindowPos(nullptr, bHorz ? entries[i].nPlace : 0, bHorz ? 0 : entries[i].nPlace, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const std::vector<void*>& row : rest) {
        for (void* p : row)
            dockBar.m_arrBars.Add(p);
        dockBar.m_arrBars.Add(nullptr);
    }
}

}  // namespace

void platform::WriteBarState(const CFrameWnd& frame, CProfileFile& profile, LPCTSTR lpszProfileName)
{
    const std::string strName = platform::AnsiToUtf8(lpszProfileName != nullptr ? lpszProfileName : "");
    // Entries of an earlier state go first, as far as it named any.
    int nOld = 0;
    if (CEntryReader(profile, SummarySection(strName)).Int("Bars", 0, INT_MAX, nOld)) {
        for (int i = 0; i < std::min(nOld, platform::kMaxBarStateEntries); ++i)
            profile.RemoveSection(EntrySection(strName, i));
    }
    profile.RemoveSection(SummarySection(strName));

    std::vector<CControlBar*> bars = StateBars(frame);
    if (bars.size() > static_cast<size_t>(platform::kMaxBarStateEntries))
        bars.resize(platform::kMaxBarStateEntries);
    CEntryWriter summary(profile, SummarySection(strName));
    summary.Int("Version", kVersion);
    summary.Int("Bars", static_cast<long>(bars.size()));
    for (size_t i = 0; i < bars.size(); ++i) {
        CEntryWriter out(profile, EntrySection(strName, static_cast<int>(i)));
        WriteEntry(out, bars[i]);
    }
}

void platform::ReadBarState(CFrameWnd& frame, const CProfileFile& profile, LPCTSTR lpszProfileName)
{
    if (frame.m_hWnd == nullptr)
        return;
    const std::string strName = platform::AnsiToUtf8(lpszProfileName != nullptr ? lpszProfileName : "");
    const CEntryReader summary(profile, SummarySection(strName));
    int nVersion = 0;
    int nEntries = 0;
    // Another layout (or none) places nothing.
    if (!summary.Int("Version", kVersion, kVersion, nVersion) || !summary.Int("Bars", 0, INT_MAX, nEntries))
        return;
    nEntries = std::min(nEntries, platform::kMaxBarStateEntries);

    std::map<UINT, std::vector<DockedEntry>> docked;  // by dock bar id
    std::vector<FloatingEntry> floating;
    std::vector<std::pair<CControlBar*, bool>> visibility;
    std::set<CControlBar*> seen;
    std::vector<std::pair<CControlBar*, int>> mru;  // bars and their entries
    for (int i = 0; i < nEntries; ++i) {
        const CEntryReader in(profile, EntrySection(strName, i));
        int nID = 0;
        if (!in.Int("BarID", 1, 0xFFFF, nID))
            continue;
        CControlBar* pBar = frame.GetControlBar(static_cast<UINT>(nID));
        // A bar the frame lacks, or one named before (in another row).
        if (pBar == nullptr || pBar->IsDockBar() || !seen.insert(pBar).second)
            continue;
        int nVisible = 0;
        if (in.Int("Visible", 0, 1, nVisible))
            visibility.emplace_back(pBar, nVisible != 0);
        // The floating width before the bar floats, the MRU places once it
        // is where it goes and shown or hidden (floating keeps its docked
        // place as the MRU one, and a layout records a docked bar's).
        int nWidth = 0;
        if (in.Int("Width", 1, kMaxExtent, nWidth))
            pBar->m_nMRUWidth = nWidth;
        mru.emplace_back(pBar, i);

        std::string strSide;
        if (!in.Text("Side", strSide) || pBar->m_pDockContext == nullptr)
            continue;  // the bar stays where it is
        if (strSide == kFloating) {
            int x = 0, y = 0, nHorz = 1;
            if (!in.Int("XPos", -kMaxCoordinate, kMaxCoordinate, x)
                || !in.Int("YPos", -kMaxCoordinate, kMaxCoordinate, y))
                continue;
            if (!in.Int("Horz", 0, 1, nHorz))
                nHorz = 1;
            floating.push_back({pBar, PullBack(CPoint(x, y)), nHorz != 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT});
            std::string strDockSide;
            DockedEntry entry{pBar, 0, 0, i, true};
            if (!in.Text("DockSide", strDockSide) || !in.Int("Row", 0, INT_MAX, entry.nRow))
                continue;
            for (const SideName& side : kSides) {
                auto* pDockBar = dynamic_cast<CDockBar*>(frame.GetControlBar(side.nDockBarID));
                if (strDockSide == side.pszName && pDockBar != nullptr
                    && (pBar->m_dwDockStyle & pDockBar->GetBarStyle() & CBRS_ALIGN_ANY) != 0)
                    docked[side.nDockBarID].push_back(entry);
            }
            continue;
        }
        for (const SideName& side : kSides) {
            if (strSide != side.pszName)
                continue;
            auto* pDockBar = dynamic_cast<CDockBar*>(frame.GetControlBar(side.nDockBarID));
            DockedEntry entry{pBar, 0, 0, i};
            // A side the bar may not dock on, or a frame without it, is
            // no place for it.
            if (pDockBar == nullptr || (pBar->m_dwDockStyle & pDockBar->GetBarStyle() & CBRS_ALIGN_ANY) == 0
                || !in.Int("Row", 0, INT_MAX, entry.nRow) || !in.Int("Place", INT_MIN, INT_MAX, entry.nPlace))
                break;
            entry.nPlace = std::clamp(entry.nPlace, 0, kMaxExtent);
            docked[side.nDockBarID].push_back(entry);
            break;
        }
    }

    // Floating first: a bar leaving a side leaves its place there, which the
    // side's rows then put where the state keeps it.
    for (const FloatingEntry& entry : floating)
        frame.FloatControlBar(entry.pBar, entry.pt, entry.dwStyle);
    for (auto& [nDockBarID, entries] : docked) {
        if (auto* pDockBar = dynamic_cast<CDockBar*>(frame.GetControlBar(nDockBarID)))
            PlaceOnSide(frame, *pDockBar, entries);
    }
    // A bar keeps at most the one place the state gave it: none for a
    // docked bar, the one on its side for a floating one.
    for (const SideName& side : kSides) {
        auto* pDockBar = dynamic_cast<CDockBar*>(frame.GetControlBar(side.nDockBarID));
        if (pDockBar == nullptr)
            continue;
        for (auto& [nDockBarID, entries] : docked) {
            for (const DockedEntry& entry : entries) {
                if (!entry.bPlaceHolder || nDockBarID != side.nDockBarID)
                    pDockBar->RemovePlaceHolder(entry.pBar);
            }
        }
    }
    // The bars laid out where they are put, then hidden, then shown: a bar
    // hidden keeps the place the placed layout gave it, whatever order the
    // state names the bars in.
    frame.RecalcLayout();
    for (const bool bShow : {false, true}) {
        for (const auto& [pBar, bVisible] : visibility) {
            if (bVisible == bShow)
                frame.ShowControlBar(pBar, bShow ? TRUE : FALSE, FALSE);
        }
    }
    // Last, so that no layout on the way lays a bar out over them; the
    // final one gives each visible docked bar the place it has.
    for (const auto& [pBar, nEntry] : mru)
        ReadMRU(CEntryReader(profile, EntrySection(strName, nEntry)), pBar);
    frame.RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    const CString strPath = pApp->GetProfilePath();
    if (strPath.IsEmpty())
        return;
    // One read and one write of the file for the whole state.
    CProfileFile profile;
    const CProfileFile::LoadResult result = profile.Load(strPath);
    if (result != CProfileFile::LoadResult::Loaded && result != CProfileFile::LoadResult::Missing)
        return;  // a file we cannot read is left as it is
    platform::WriteBarState(*this, profile, lpszProfileName);
    profile.Save(strPath);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    const CString strPath = pApp->GetProfilePath();
    CProfileFile profile;
    if (strPath.IsEmpty() || profile.Load(strPath) != CProfileFile::LoadResult::Loaded)
        return;
    platform::ReadBarState(*this, profile, lpszProfileName);
}
