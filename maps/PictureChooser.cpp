// The central-theme picture chooser shared by its two host windows: the
// topical sets, the pick from the grid and the picture from a file.
#include "maps/PictureChooser.h"

#include <unistd.h>

#include <algorithm>
#include <new>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Paint.h"
#include "maps/MapsInternal.h"
#include "maps/MasterLibrary.h"
#include "maps/PictureFile.h"
#include "maps/PicturePreview.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/Registry.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"

#include "dialogs/FileDialogWithPreview.h"

namespace {

using map_support::LoadText;

// The static is built on first use, so the folders can be set at any time before they are read.
// Until then the callbacks are empty, and the users test them before calling.
CPictureChooserFolders& Folders()
{
    static CPictureChooserFolders folders;
    return folders;
}

// Tests for existence only. LoadTopicalSets ends its numbering on a missing file, while one that
// exists but cannot be read is reported by LoadLibrary and passed over.
bool FileExists(const CString& strPath)
{
    return ::access(platform::PathToFileSystem(strPath).c_str(), F_OK) == 0;
}

bool FileReadable(const CString& strPath)
{
    return !strPath.IsEmpty() && ::access(platform::PathToFileSystem(strPath).c_str(), R_OK) == 0;
}

// Takes what follows the last separator of either kind. With no separator both searches give -1,
// so Mid(0) returns the whole string.
CString FileNameOf(const CString& strPath)
{
    const int nLast = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return strPath.Mid(nLast + 1);
}

// Reads one library; null after the report ("Can't load library" and the
// path, or the file error box when it cannot be opened). An empty library
// counts as one that failed.
std::unique_ptr<CMasterLibrary> LoadLibrary(const CString& strPath)
{
    {
        // Opening the file first gives the user the specific file error. The probe's scope ends
        // before the library is read.
        CFile probe;
        CFileException error;
        if (!probe.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
            error.ReportError();
            return nullptr;
        }
    }
    std::unique_ptr<CMasterLibrary> pLibrary;
    // Only std::bad_alloc is turned into null here, and without a message; any other exception
    // passes to the caller.
    try {
        CWaitCursor wait;
        pLibrary = ReadMasterLibrary(strPath, nullptr);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!pLibrary || pLibrary->GetItemCount() == 0) {
        AfxMessageBox(LoadText(IDS_CANT_LOAD_LIBRARY) + " " + strPath, MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    return pLibrary;
}

}  // namespace

// Must be called before the host's OnInitDialog, because LoadTopicalSets asks for the folder only
// then.
void SetPictureChooserFolders(CPictureChooserFolders folders)
{
    Folders() = std::move(folders);
}

// The host is kept by reference as the parent of the picture dialog, so it must outlive the
// chooser. bPng adds PNG to the browse filter and to the kinds PictureKindOf accepts.
CPictureChooser::CPictureChooser(CWnd& host, CVelmoraDoc* pDoc, BOOL bPng)
    : m_host(host)
    , m_pDoc(pDoc)
    , m_bPng(bPng)
{
}

// The preview control lets go of the bitmap before it is deleted. A candidate handed out by
// TakeCandidate is null here, so it is not deleted twice. DeleteTopicalSets leaves m_CustomPaths
// alone, so the list can still be saved last.
CPictureChooser::~CPictureChooser()
{
    delete m_pCandidate;
    m_wndPreview.SetImage(nullptr);
    if (m_hPreview != nullptr)
        ::DeleteObject(m_hPreview);
    DeleteTopicalSets();
    SaveCustomLibs();
}

// Until the controls are attached here their window handles are null, which is why the other
// methods test GetSafeHwnd before using a control.
void CPictureChooser::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TOPICAL_SETS, m_wndSets);
    DDX_Control(pDX, IDC_PICTURE_GRID, m_wndGrid);
    DDX_Control(pDX, IDC_PICTURE_PREVIEW, m_wndPreview);
}

// Runs after the controls are attached; otherwise AppendSet would keep the sets but add no names
// to the list.
void CPictureChooser::OnInitDialog()
{
    LoadTopicalSets();
    if (!m_Sets.empty())
        SelectTopicalSet(0);
}

// Null has two meanings: the index is out of range, or the set was added although its library
// could not be read.
CMasterLibrary* CPictureChooser::GetSet(int nSet) const
{
    return nSet >= 0 && nSet < GetSetCount() ? m_Sets[static_cast<size_t>(nSet)].pLibrary.get() : nullptr;
}

// An empty path marks a numbered set, which is how OnRemoveTopicalSet tells it from one the user
// added.
CString CPictureChooser::GetSetPath(int nSet) const
{
    return nSet >= 0 && nSet < GetSetCount() ? m_Sets[static_cast<size_t>(nSet)].strCustomPath : CString();
}

// pLibrary may be null; the set is then listed under its file name, as is a library without a
// name.
void CPictureChooser::AppendSet(std::unique_ptr<CMasterLibrary> pLibrary, const CString& strCustomPath)
{
    CString strName = pLibrary ? pLibrary->GetName() : CString();
    if (strName.IsEmpty())
        strName = FileNameOf(strCustomPath);
    // The set and its name are appended together because SelectTopicalSet uses one index for
    // m_Sets and for the list, so both must keep the same order.
    m_Sets.push_back({std::move(pLibrary), strCustomPath});
    if (m_wndSets.GetSafeHwnd() != nullptr)
        m_wndSets.AddString(strName);
}

// Loads the numbered sets first and the user's own after them. It appends without clearing, so a
// reload needs DeleteTopicalSets before it. The result counts the files found and the paths kept,
// which can be more than the sets listed.
int CPictureChooser::LoadTopicalSets()
{
    const CString strFolder = Folders().mindData ? Folders().mindData() : CString();
    int nFound = 0;
    if (!strFolder.IsEmpty()) {
        // Numbering starts at 0 and ends at the first gap: with 0.tvl, 1.tvl and 3.tvl present,
        // only the first two are tried.
        for (;; ++nFound) {
            CString strPath;
            strPath.Format("%s/%d.tvl", static_cast<LPCTSTR>(strFolder), nFound);
            if (!FileExists(strPath))
                break;
            if (auto pLibrary = LoadLibrary(strPath))
                AppendSet(std::move(pLibrary), CString());
        }
    }
    // A numbered file that failed to load is counted too, so this is not the index of the first
    // custom set in m_Sets.
    m_nBuiltInCount = nFound;

    LoadCustomLibs();
    // A custom path whose set fails stays saved, but is not listed.
    for (const CString& strPath : m_CustomPaths) {
        if (auto pLibrary = LoadLibrary(strPath))
            AppendSet(std::move(pLibrary), strPath);
    }
    return m_nBuiltInCount + static_cast<int>(m_CustomPaths.size());
}

// Without a window the grid's handle is cleared directly. The candidate survives the clearing,
// because it is a clone or a picture from a file and not a shape owned by a set.
void CPictureChooser::DeleteTopicalSets()
{
    // The grid shows the sets' icons: it lets go of them first.
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.SetImageList(nullptr);
    else
        m_wndGrid.m_hImageList = nullptr;
    m_Sets.clear();
    m_nCurrentSet = -1;
}

// The registry value is a run of paths, each ended by a zero byte: "a", 0, "b", 0 gives two paths.
void CPictureChooser::LoadCustomLibs()
{
    m_CustomPaths.clear();
    // Set before the key is opened, so that a user who has no key yet still gets one when the list
    // is saved.
    m_bCustomLibsRead = true;
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kCustomLibsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    DWORD nType = REG_NONE;
    DWORD nSize = 0;
    // Another type is not a list of paths.
    if (RegQueryValueEx(hKey, kCustomLibsValue, nullptr, &nType, nullptr, &nSize) == ERROR_SUCCESS
        && nType == REG_BINARY && nSize > 0) {
        // The first query asks only for the size; the second fills a buffer of that size and
        // reports how much it wrote, to which the data is cut.
        std::vector<BYTE> data(nSize);
        if (RegQueryValueEx(hKey, kCustomLibsValue, nullptr, &nType, data.data(), &nSize) == ERROR_SUCCESS
            && nType == REG_BINARY) {
            data.resize(std::min<size_t>(data.size(), nSize));
            size_t nStart = 0;
            for (size_t i = 0; i < data.size(); ++i) {
                if (data[i] != 0)
                    continue;
                const CString strPath(reinterpret_cast<const char*>(data.data() + nStart),
                                      static_cast<int>(i - nStart));
                // An empty or unreadable path does not enter the list, so the next SaveCustomLibs
                // writes the value without it.
                if (FileReadable(strPath))
                    m_CustomPaths.push_back(strPath);
                nStart = i + 1;
            }
            // Bytes after the last zero are no path.
        }
    }
    RegCloseKey(hKey);
}

void CPictureChooser::SaveCustomLibs()
{
    // A host that never came up never read the list: writing its empty one
    // would lose the user's sets.
    if (!m_bCustomLibsRead)
        return;
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kCustomLibsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &hKey, nullptr)
        != ERROR_SUCCESS)
        return;
    // Writes the form LoadCustomLibs reads. GetLength leaves out the terminator, so the zero byte
    // is added for each path.
    std::vector<BYTE> data;
    for (const CString& strPath : m_CustomPaths) {
        const auto* p = reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strPath));
        data.insert(data.end(), p, p + strPath.GetLength());
        data.push_back(0);
    }
    // An empty list is written as a value of size 0, which replaces the earlier paths and reads
    // back as none.
    RegSetValueEx(hKey, kCustomLibsValue, 0, REG_BINARY, data.empty() ? nullptr : data.data(),
                  static_cast<DWORD>(data.size()));
    RegCloseKey(hKey);
}

// Any index outside the sets, such as -1, clears the grid and the list selection but leaves the
// candidate and its preview as they are.
void CPictureChooser::SelectTopicalSet(int nSet)
{
    if (nSet < 0 || nSet >= GetSetCount()) {
        m_nCurrentSet = -1;
        m_nCurrentItem = -1;
        if (m_wndGrid.GetSafeHwnd() != nullptr)
            m_wndGrid.SetImageList(nullptr);
        if (m_wndSets.GetSafeHwnd() != nullptr)
            m_wndSets.SetCurSel(-1);
        return;
    }
    m_nCurrentSet = nSet;
    CMasterLibrary* pSet = GetSet(nSet);
    // A set whose library failed has no icons, so the grid is given a null list.
    CImageList* pIcons = pSet != nullptr ? pSet->GetImageList() : nullptr;
    HIMAGELIST hIcons = pIcons != nullptr ? pIcons->GetSafeHandle() : nullptr;
    if (m_wndGrid.GetSafeHwnd() != nullptr) {
        m_wndGrid.SetImageList(hIcons);
    } else {
        m_wndGrid.m_hImageList = hIcons;
        m_wndGrid.m_nSelected = 0;
    }
    // Forgetting the item makes OnPickImage act even when the new set's selected index equals the
    // old one. The grid must already hold the new icons, as the pick reads its selection.
    m_nCurrentItem = -1;
    OnPickImage();
    if (m_wndSets.GetSafeHwnd() != nullptr)
        m_wndSets.SetCurSel(nSet);
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.Invalidate();
}

void CPictureChooser::OnSelchangeTopicalSet()
{
    // With no list selection GetCurSel gives -1, which SelectTopicalSet takes as deselecting.
    if (m_wndSets.GetSafeHwnd() != nullptr)
        SelectTopicalSet(m_wndSets.GetCurSel());
}

void CPictureChooser::OnPickImage()
{
    CMasterLibrary* pSet = GetSet(m_nCurrentSet);
    if (pSet == nullptr)
        return;
    const int nItem = m_wndGrid.GetSelection();
    // The same item picked again keeps the present candidate, which spares a new clone and
    // preview.
    if (nItem == m_nCurrentItem)
        return;
    m_nCurrentItem = nItem;
    delete m_pCandidate;
    m_pCandidate = nullptr;
    // The candidate is a clone owned by the chooser, so the master stays in the library and the
    // set can be removed later. An item without a shape leaves no candidate, and ShowPreview then
    // clears the picture.
    if (CPaint* pMaster = pSet->GetItemShape(nItem))
        m_pCandidate = pMaster->Clone().release();
    if (m_pCandidate != nullptr && m_pDoc != nullptr) {
        // The library has its own font table, so it is passed along with the clone for the
        // document to import from.
        const std::vector<CPaint*> shapes{m_pCandidate};
        m_pDoc->ImportFontMap(shapes, &pSet->GetFontTable());
    }
    ShowPreview();
}

std::vector<CString> CPictureChooser::ChooseLibraryFiles()
{
    const CString strFilter = LoadText(IDS_CHOOSER_LIBRARY_FILTER) + "|*.tvl|";
    CFileDialog dlg(TRUE, "tvl", "*.tvl", OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                    strFilter, AfxGetMainWnd());
    // The dialog starts in the library folder; the current directory stays.
    const CString strFolder = Folders().library ? Folders().library() : CString();
    // The dialog structure holds only a pointer, so strFolder must stay alive until DoModal has
    // returned.
    if (!strFolder.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = strFolder;
    std::vector<CString> paths;
    // Cancelling gives an empty list, which OnAddTopicalSet takes as nothing to do.
    if (dlg.DoModal() != IDOK)
        return paths;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        paths.push_back(dlg.GetNextPathName(pos));
    return paths;
}

// Set and path are added in pairs, and the last one added is selected. A file chosen twice is
// listed twice and its path kept twice.
void CPictureChooser::OnAddTopicalSet()
{
    const std::vector<CString> paths = ChooseLibraryFiles();
    for (const CString& strPath : paths) {
        // Added even when it cannot be read (that was reported): the user
        // chose it, and its path is kept.
        AppendSet(LoadLibrary(strPath), strPath);
        m_CustomPaths.push_back(strPath);
    }
    if (!paths.empty())
        SelectTopicalSet(GetSetCount() - 1);
}

void CPictureChooser::OnRemoveTopicalSet()
{
    if (m_nCurrentSet < 0 || m_nCurrentSet >= GetSetCount())
        return;
    const CString strPath = m_Sets[static_cast<size_t>(m_nCurrentSet)].strCustomPath;
    // A numbered set is not removed.
    if (strPath.IsEmpty())
        return;
    // Only this set's own path goes.
    const auto it = std::find(m_CustomPaths.begin(), m_CustomPaths.end(), strPath);
    // One entry is erased, so a path that was added twice stays in the list for the other set.
    if (it != m_CustomPaths.end())
        m_CustomPaths.erase(it);
    const int nRemoved = m_nCurrentSet;
    // The grid shows icons owned by the set's library, so it must let go of them before the set is
    // erased.
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.SetImageList(nullptr);
    else
        m_wndGrid.m_hImageList = nullptr;
    m_Sets.erase(m_Sets.begin() + nRemoved);
    if (m_wndSets.GetSafeHwnd() != nullptr)
        m_wndSets.DeleteString(static_cast<UINT>(nRemoved));
    // Removing set 3 selects set 2, and removing set 0 selects the one that moved up into its
    // place. When none is left, index 0 is out of range and everything is deselected.
    SelectTopicalSet(nRemoved > 0 ? nRemoved - 1 : 0);
}

int CPictureChooser::PictureKindOf(const CString& strPath) const
{
    const int nDot = strPath.ReverseFind('.');
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    // The dot must come after the last separator: "dir.v2/pic" has no extension, although its path
    // contains a dot.
    if (nDot < 0 || nDot < nSlash)
        return kPictureNone;
    CString strExt = strPath.Mid(nDot + 1);
    // The comparison ignores case this way, so "photo.Jpg" counts as JPG.
    strExt.MakeUpper();
    if (strExt == "BMP")
        return kPictureBmp;
    if (strExt == "WMF")
        return kPictureWmf;
    if (strExt == "EMF")
        return kPictureEmf;
    if (strExt == "JPG" || strExt == "GIF")
        return kPictureJpgGif;
    if (strExt == "PNG" && m_bPng)
        return kPicturePng;
    return kPictureNone;
}

// The filter is a row of name and pattern pairs parted by "|", and an extra "|" ends it. A new
// picture kind has to be added to the first pattern, to a pair of its own and to PictureKindOf.
CString CPictureChooser::BrowseFilter() const
{
    CString strFilter = LoadText(IDS_CHOOSER_ALL_SUPPORTED) + "|*.bmp;*.jpg;*.wmf;*.emf;*.gif";
    if (m_bPng)
        strFilter += ";*.png";
    strFilter += "|";
    strFilter += LoadText(IDS_CHOOSER_FILTER_BMP) + "|*.bmp|";
    strFilter += LoadText(IDS_CHOOSER_FILTER_WMF) + "|*.wmf|";
    strFilter += LoadText(IDS_CHOOSER_FILTER_EMF) + "|*.emf|";
    strFilter += LoadText(IDS_CHOOSER_FILTER_JPG) + "|*.jpg|";
    strFilter += LoadText(IDS_CHOOSER_FILTER_GIF) + "|*.gif|";
    if (m_bPng)
        strFilter += LoadText(IDS_CHOOSER_FILTER_PNG) + "|*.png|";
    strFilter += "|";
    return strFilter;
}

// strPath is changed only when the user confirms the dialog.
BOOL CPictureChooser::ChoosePictureFile(CString& strPath)
{
    CFileDialogWithPreview dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, BrowseFilter(),
                               &m_host);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}

void CPictureChooser::OnBrowseImage()
{
    CString strPath;
    if (!ChoosePictureFile(strPath))
        return;
    const int nKind = PictureKindOf(strPath);
    // The filter does not bind what the user can choose, so the extension is tested again. A
    // refused file leaves the present candidate and preview in place.
    if (nKind == kPictureNone) {
        CWnd* pMain = AfxGetMainWnd();
        ::MessageBox(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr,
                     LoadText(IDS_CHOOSER_CANNOT_OPEN) + " " + strPath + ".",
                     LoadText(IDS_CHOOSER_INSERT_PICTURE), MB_OK | MB_ICONWARNING);
        return;
    }
    BuildPictureFromFile(strPath, nKind);
    // Called after a failed read too: the old candidate is gone by then, so the preview must be
    // emptied.
    ShowPreview();
}

void CPictureChooser::BuildPictureFromFile(const CString& strPath, int nKind)
{
    // The old candidate goes before the file is read, so a failure leaves none.
    delete m_pCandidate;
    m_pCandidate = nullptr;
    std::unique_ptr<CPaint> pPicture;
    {
        // The block ends the wait cursor before the failure message can come up.
        CWaitCursor wait;
        pPicture = ReadPictureFile(strPath, nKind);
    }
    if (!pPicture) {
        AfxMessageBox(IDS_CHOOSER_INSERT_FAILED, MB_OK);
        return;
    }
    m_pCandidate = pPicture.release();
}

void CPictureChooser::RenderPreview()
{
    // The old bitmap is released before the test for a candidate, so having no candidate also
    // leaves no bitmap.
    if (m_hPreview != nullptr) {
        // The control must not show a deleted bitmap.
        if (m_wndPreview.GetImage() == m_hPreview)
            m_wndPreview.SetImage(nullptr);
        ::DeleteObject(m_hPreview);
        m_hPreview = nullptr;
    }
    if (m_pCandidate == nullptr)
        return;
    // The chooser owns this bitmap and deletes it at the next rendering or in the destructor.
    m_hPreview = RenderPicturePreview(*m_pCandidate);
}

void CPictureChooser::ShowPreview()
{
    RenderPreview();
    m_wndPreview.SetImage(m_hPreview);
    // Nothing to show: the old picture goes from the control too.
    if (m_hPreview == nullptr && m_wndPreview.GetSafeHwnd() != nullptr)
        m_wndPreview.Invalidate();
}

// The shape stays owned by the chooser; the pointer is good only until the next pick or browse
// replaces it or the chooser is destroyed.
CPaint* CPictureChooser::GetCandidate() const
{
    return m_pCandidate;
}

// Ownership passes to the caller, who must delete the shape or hand it on. The member is cleared
// so that neither a later pick nor the destructor deletes it; a second call gives null.
CPaint* CPictureChooser::TakeCandidate()
{
    CPaint* pCandidate = m_pCandidate;
    m_pCandidate = nullptr;
    return pCandidate;
}
