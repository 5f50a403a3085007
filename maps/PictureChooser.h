// CPictureChooser: the central-theme picture chooser that the Central Theme
// dialog and the map assistant's first page both carry: the topical sets
// (numbered libraries in the MindData folder, then the user's own), the icon
// grid of the current set, adding and removing sets, a picture read from a
// file, and the preview of the chosen picture, the candidate. The host
// window owns one, routes its controls' messages to it and takes the
// candidate when the user confirms.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/IconGrid.h"
#include "maps/ImagePreview.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/ComboBox.h"

class CDataExchange;
class CMasterLibrary;
class CPaint;
class CVelmoraDoc;
class CWnd;

// Where the chooser finds its files; the application sets them (tests their
// own). The MindData folder holds the numbered sets "0.tvl", "1.tvl", ...;
// the library folder is where adding a set starts.
struct CPictureChooserFolders {
    std::function<CString()> mindData;
    std::function<CString()> library;
};
void SetPictureChooserFolders(CPictureChooserFolders folders);

// The controls the host's template carries.
constexpr int IDC_TOPICAL_SETS = 1279;
constexpr int IDC_PICTURE_GRID = 1230;
constexpr int IDC_PICTURE_PREVIEW = 1231;
constexpr int IDC_BROWSE_PICTURE = 1017;
constexpr int IDC_ADD_TOPICAL_SET = 1018;
constexpr int IDC_REMOVE_TOPICAL_SET = 1019;

// The registry value of the custom sets' paths, under the program's key.
constexpr const char* kCustomLibsKey = "Software\\Dunmoor\\Orbita";
constexpr const char* kCustomLibsValue = "CUSTOM_LIBS";

// Picture kinds, those of Insert Picture.
enum PictureKind {
    kPictureNone = 0,
    kPictureBmp = 1,
    kPictureWmf = 2,
    kPictureEmf = 3,
    kPictureJpgGif = 4,
    kPicturePng = 9
};

class CPictureChooser {
public:
    // bPng: the host offers PNG files too (the Central Theme dialog).
    CPictureChooser(CWnd& host, CVelmoraDoc* pDoc, BOOL bPng);
    // Deletes the candidate unless taken, the preview and the sets, then
    // saves the custom sets' paths.
    virtual ~CPictureChooser();

    CPictureChooser(const CPictureChooser&) = delete;
    CPictureChooser& operator=(const CPictureChooser&) = delete;

    // The host's DoDataExchange and OnInitDialog call these.
    void DoDataExchange(CDataExchange* pDX);
    void OnInitDialog();

    // The controls' handlers: 1279 selection change, 1230 click, 1018,
    // 1019, 1017.
    void OnSelchangeTopicalSet();
    void OnPickImage();
    void OnAddTopicalSet();
    void OnRemoveTopicalSet();
    void OnBrowseImage();

    // The chosen picture or master copy, null for none; TakeCandidate hands
    // it over to the caller.
    CPaint* GetCandidate() const;
    CPaint* TakeCandidate();

    // The numbered sets found, then the custom paths read; the number of
    // both (loaded or not).
    int LoadTopicalSets();
    void SelectTopicalSet(int nSet);
    // The candidate becomes the picture the file holds, or null after
    // message 33171 (a file its reader cannot take, or beyond the caps).
    void BuildPictureFromFile(const CString& strPath, int nKind);
    // The preview bitmap drawn from the candidate; none when the candidate
    // would need 2,000,000 pixels or more.
    void RenderPreview();
    void LoadCustomLibs();
    // Nothing until LoadCustomLibs has run.
    void SaveCustomLibs();

    // The kind of a path by its extension, kPictureNone for one outside
    // the host's kinds.
    int PictureKindOf(const CString& strPath) const;
    // The file dialog's filter for the host's kinds.
    CString BrowseFilter() const;

    // The state, in list order.
    int GetSetCount() const { return static_cast<int>(m_Sets.size()); }
    CMasterLibrary* GetSet(int nSet) const;
    // The custom path a set was read from; empty for a numbered set.
    CString GetSetPath(int nSet) const;
    int GetBuiltInCount() const { return m_nBuiltInCount; }
    const std::vector<CString>& GetCustomPaths() const { return m_CustomPaths; }
    int GetCurrentSet() const { return m_nCurrentSet; }
    int GetCurrentItem() const { return m_nCurrentItem; }
    HBITMAP GetPreviewBitmap() const { return m_hPreview; }

    CComboBox m_wndSets;         // 1279
    CIconGrid m_wndGrid;         // 1230
    CImagePreview m_wndPreview;  // 1231

protected:
    // The file dialogs (tests answer them through these): the libraries
    // chosen to add, none on Cancel; the picture file chosen, FALSE on
    // Cancel.
    virtual std::vector<CString> ChooseLibraryFiles();
    virtual BOOL ChoosePictureFile(CString& strPath);

private:
    struct CTopicalSet {
        std::unique_ptr<CMasterLibrary> pLibrary;
        // The custom path the set came from (it owns that entry of the
        // saved paths); empty for a numbered set.
        CString strCustomPath;
    };
    // Appends a set and its name in the list.
    void AppendSet(std::unique_ptr<CMasterLibrary> pLibrary, const CString& strCustomPath);
    void DeleteTopicalSets();
    void ShowPreview();

    CWnd& m_host;
    CVelmoraDoc* m_pDoc;
    BOOL m_bPng;
    std::vector<CTopicalSet> m_Sets;
    int m_nBuiltInCount = 0;
    std::vector<CString> m_CustomPaths;
    bool m_bCustomLibsRead = false;  // SaveCustomLibs writes only what was read
    int m_nCurrentSet = -1;
    int m_nCurrentItem = -1;
    CPaint* m_pCandidate = nullptr;
    HBITMAP m_hPreview = nullptr;
};
