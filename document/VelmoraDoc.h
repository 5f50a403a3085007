// CVelmoraDoc: the document of the editor, one per open map. It owns the
// drawing data (pages, fonts, undo history, settings) and adds the print
// settings, the view switches stored with the file, the state of an
// embedding and the commands that act on the whole document. It is the undo
// engine's CDocumentBase and reaches its map views through CMapViewBase and
// the application through CAppServices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/FtpLocation.h"
#include "document/ViewSettings.h"
#include "engine/cells/DRect.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ole/OleDocument.h"

class CArchive;
class CBitmap;
struct CDibBuffer;
class CEpsExportInfo;
struct CImageExportInfo;
class CMapViewBase;
class CProgressSink;
class CArchiveEx;
class CCmdUI;
class CDocumSheet;
class CFontCombo;
class CFontTable;
class CFrameWnd;
class CGroup;
class CHtmlExportInfo;
class CIdMap;
class COleServerItem;
class COleClientItem;
class CPaint;
class CVelmSrvrItem;
class CWnd;
class CViewContext;
class CWorkspaceDoc;

// One printed sheet: the rectangle of page content it shows (page units,
// times the drawing scale) and the index of the document page.
struct CPrintSheet {
    CDRect rect;
    int32_t nPageIndex = 0;
};

class CVelmoraDoc : public COleServerDoc, public CDocumentBase {
    DECLARE_DYNCREATE(CVelmoraDoc)
public:
    CVelmoraDoc();
    ~CVelmoraDoc() override;

    // The clipboard format "Tavolen Drawing", registered by the first
    // document and kept for the process.
    static UINT GetDrawingClipboardFormat();

    // --- The class library's virtuals ---
    BOOL OnNewDocument() override;
    BOOL IsModified() override;
    // One flag for the class library and the undo engine.
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // The drawing's document names follow the document's.
    void SetTitle(LPCTSTR lpszTitle) override;
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;

    // --- Serving containers and the frames (VelmoraDocEmbed.cpp) ---
    void UpdateFrameCounts() override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    BOOL SaveModified() override;
    void PreCloseFrame(CFrameWnd* pFrame) override;
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) override;
    COleServerItem* OnGetEmbeddedItem() override;
    void OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect) override;
    void OnDeactivate() override;
    void OnDeactivateUI(BOOL bUndoable) override;
    void OnFrameWindowActivate(BOOL bActivate) override;
    void OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow) override;
    void OnResizeBorder(LPCRECT lpRectBorder, void* lpUIWindow, BOOL bFrame) override;
    // Commits the text edited in place in the frame's active view.
    void FinishTextEditInFrame(CFrameWnd* pFrame);
    // The page takes the size of the item the container opens; a side of
    // the extent under 10 leaves that side of the page as it is.
    void SetPageFromOpeningItem(CVelmSrvrItem* pItem);
    // The embedded-object shape showing the item on any page, or null.
    CPaint* FindObjectOfItem(COleClientItem* pItem);

    // --- Plain document operations for scripting (VelmoraDocAutomation.cpp) ---
    // Activates and shows the frames of the first view.
    void ShowWindow();
    // A filled closed box of x by y on the active view's page; -1 (nothing
    // made) without an active view or with a size that is not finite.
    int32_t CreateBox(double x, double y);
    // Kept for their callers; each answers 0 and changes nothing.
    int32_t MoveObject(int32_t nObject, double x, double y);
    int32_t RotateObject(int32_t nObject, double dAngle);
    int32_t ResizeObject(double x, double y, double z);
    int32_t NewObject();
    int32_t CreateEllipse(double x, double y);
    int32_t RefreshWindow();
    int32_t AddLine(int32_t nObject, double x, double y);
    int32_t AddArc(int32_t nObject, double x, double y, double dAngle);

    // --- Pages ---
    // Renumbers the pages 0, 1, ... in page order, resets their roots and
    // loads the selection marks' bitmaps again.
    virtual void ResetPages();
    // Gives a document without pages its first page, palette and fonts.
    virtual void CreateFirstPage();
    // Appends every face of the application's font-name combo to the font
    // list.
    void FillFontListFromCombo();

    // --- Accessors ---
    CDrawing* GetDrawing() const override { return const_cast<CDrawing*>(&m_Drawing); }
    int32_t* GetShowPageBreaks() { return &m_bShowPageBreaks; }
    int GetShowGrid() const { return m_bShowGrid; }
    // The map was read from a file (its page size is its own).
    int IsLoaded() const { return m_bLoadedFromFile; }
    COLORREF GetPaperColor() const { return m_crPaper; }
    CBitmap* GetMarkBitmap(int n) { return n >= 0 && n < 3 ? &m_bmpMarks[n] : nullptr; }
    double GetPrintMargin() const override { return m_PrintMargin; }
    BYTE GetPrintOrientation() const { return m_PrintOrientation; }
    void SetPrintOrientation(BYTE nOrientation) { m_PrintOrientation = nOrientation; }
    short GetPrintScale() const { return m_PrintScale; }
    void SetPrintScale(short nScale) { m_PrintScale = nScale; }
    BYTE GetPrintPageOrder() const { return m_PrintPageOrder; }
    BYTE GetPrintAlign() const { return m_PrintAlign; }
    BYTE GetPrintCutMarks() const { return m_PrintCutMarks; }
    void SetDrawing(BOOL bDrawing) { m_bDrawingInProgress = bDrawing != FALSE; }
    BOOL IsDrawing() const { return m_bDrawingInProgress; }
    int GetUnitsIndex() const;
    void SetUnitsIndex(int nIndex);
    BOOL IsEmbeddedDoc() const { return m_bEmbeddedDoc; }
    CFtpLocation* GetFtpLocation() const { return m_pFtpLocation.get(); }
    // The document came from an FTP server: it keeps a copy of where from.
    void SetFtpLocation(const CFtpLocation& location)
    {
        if (!m_pFtpLocation)
            m_pFtpLocation = std::make_unique<CFtpLocation>();
        *m_pFtpLocation = location;
    }
    std::vector<CPrintSheet>& GetPrintPages() { return m_PrintPages; }
    // The first and last sheet of the print job (1-based).
    void SetPrintRange(int nFrom, int nTo)
    {
        m_PrintFromSheet = nFrom;
        m_PrintToSheet = nTo;
    }

    // --- What the undo engine asks (CDocumentBase) ---
    void UpdateUndoMenu() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int GetViewCount() const override;
    CMapViewBase* GetMapView(int n) const override;
    CMapViewBase* GetActiveMapView() const override;
    BOOL GetPrintLayout(CPrintLayout& layout) const override;
    void GetFitPagesGrid(int& nAcross, int& nDown) const override;

    // --- Loading and saving ---
    // The step every load ends with: the base folder of links, the pages'
    // free ids, page 0 in the first view under a progress dialog. A
    // CCancelException from the dialog reaches the caller after the dialog
    // is gone.
    void PrepareLoadedDocument(int bOpened);
    // The folder of the document's path becomes the base folder of relative
    // links.
    void RememberDocumentFolder();

    // --- The native file (VelmoraDocFile.cpp, VelmoraDocChunks.cpp) ---
    // Why the last load refused its data; the open names it to the user.
    enum LoadError {
        loadOk = 0,
        loadNewerVersion,  // a version above the one this program writes
        loadNotMap,        // wrong magic, a negative version, no "Contents"
        loadDamaged,       // anything else that cannot be read
        loadNoMemory,      // memory ran out
    };
    // The header, pages, view and print settings, switches and drawing
    // settings, in the archive's direction: 1, or 0 when a load refused the
    // data (GetLoadError says why; the document is left without pages).
    int SerializeContent(CArchiveEx& ar);
    // The tagged chunks after the content; a load keeps what it could read.
    virtual void SerializeChunks(CArchiveEx& ar);
    // The class library's form ("Contents" stream, clipboard): a page that
    // cannot be read throws CArchiveException after the pages are gone.
    void Serialize(CArchive& ar) override;
    // The "HYPL" chunk: storing writes the whole chunk (of the document, or
    // of the group); loading reads its data and applies the descriptions.
    void SerializeHyperlinks(CArchiveEx& ar, CGroup* pGroup);
    // The content as a file of an older format version holds it, for
    // fixtures of older files: the fields that version lacks are left out.
    // The program itself writes 37 through SerializeContent.
    void StoreContent(CArchiveEx& ar, int nVersion);
    // A chunk of a tag this program does not read: kept as it was read and
    // written back by every save after the known chunks.
    struct CKeptChunk {
        uint32_t nTag = 0;
        HGLOBAL hData = nullptr;  // owned; freed by the destructor
    };
    // Refuses what a load read (a template's trailer too): every page goes,
    // with the loaded view settings; the views keep no page; GetLoadError
    // answers why.
    void DiscardLoadedContent(LoadError why);
    LoadError GetLoadError() const { return m_LoadError; }
    CLoadedViewSettings* GetLoadedViewSettings() const { return m_pLoadedViewSettings.get(); }
    // The view takes the settings over (null when none are pending).
    std::unique_ptr<CLoadedViewSettings> TakeLoadedViewSettings() { return std::move(m_pLoadedViewSettings); }

    // --- Opening and saving (VelmoraDocOpen.cpp, VelmoraDocSave.cpp) ---
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    BOOL IsStorageDocument(LPCTSTR lpszPathName);
    BOOL OpenCompoundFile(LPCTSTR lpszPathName);
    // Throws on failure.
    void LoadFromStorage(LPCTSTR lpszPathName);
    void ReadContentsStream();
    BOOL CreateTempStorage();
    void DetachObjectData();
    void AttachObjectData();
    // Saves a copy under a name the user chooses; the document stays as it
    // was. The chosen path comes back in strPath.
    BOOL SaveCopyAs(CString& strPath);

    // --- Views, pages and print geometry ---
    BOOL IsShowingPageBreaks() const override { return m_bShowPageBreaks != 0; }
    // The drawing's name of page n (its own, or "Page-<n + 1>"); empty
    // outside the pages.
    CString GetPageName(int nIndex) const;
    // The context of the active map view; null without one.
    CViewContext* GetActiveViewContext() const;
    // Makes the page drawable through the context (printing, exports): the
    // first time, its shapes are laid out through it, the guides' glue and
    // the branch tree read back, and the context's page given back; later
    // the root only takes the context. Nothing without a page or context.
    void PreparePageForRendering(CPage* pPage, CViewContext* pContext);
    // Every page root recomputes its bounds and invalidates its area;
    // every page recomputes its fit-to-sheets factor.
    void InvalidateAllPages();
    void RefreshAllPages();
    // The printer's margins (left, top, right, bottom), paper size,
    // printable size and largest margin for this document, each output
    // optional: scaled by the printer's scale over the document's, and with
    // bRotate turned to the document's orientation and divided by dDivisor
    // (one that is not above 0 divides nothing). FALSE, with every output
    // 0, when there is no printer.
    BOOL GetPrintLayout(CDRect* pMargins, CDPoint* pPaper, CDPoint* pPrintable, double* pLargestMargin,
                        BOOL bRotate, double dDivisor) const;
    // The orientation that prints the page on fewer sheets, the printer's
    // on a tie or without a printable side; portrait without paper; the
    // page's own when printing fits to sheets.
    BYTE ChooseDefaultOrientation() const;
    // Appends page n's (1-based) sheets to the print pages at the zoom (one
    // not above 0 counts as 1); FALSE, appending nothing, when there is no
    // such page or no paper to lay them on.
    BOOL PreparePrintPage(int nPage, double dZoom);

    // --- Fonts ---
    void CollectUsedFonts(CFontTable& table) const;
    void RemapFonts(const CIdMap& map);
    int ImportFontMap(const std::vector<CPaint*>& shapes, const CFontTable* pTable);
    int AddFontsToFontCombo(CFontTable& table);
    // The index of the face in the drawing's font list; a face the list
    // lacks is appended with its character set, and the toolbar's font
    // combo learns it as AddFontsToFontCombo tells it. -1 for an empty name.
    // The text format sheet and bar give text and defaults a face this way.
    int FindOrAddFont(const CString& strName, BYTE nCharSet);
    void MergeFontTable(CFontTable& table);
    void MergeFontCombo(CFontCombo* pCombo);

    // --- Document Properties ---
    // Runs the document properties sheet on this document, the page shown
    // being dPageWidth by dPageHeight (page units); OK writes every page
    // back, marks the document modified and refreshes what changed.
    void EditDocumentProperties(double dPageWidth, double dPageHeight);
    // After a new page set-up: views that are not map views repaint whole;
    // map views showing a page recompute their zoom limits when the scale
    // changed, otherwise lay their pages out again.
    void UpdateViewsForPageSetup(int bScaleChanged);
    // The print margin (page units), as the sheet's Printing page sets it.
    void SetPrintMargin(int32_t nMargin) { m_PrintMargin = nMargin; }

    // --- Windows, links, FTP ---
    BOOL RestoreViewPlacement(const CWorkspaceDoc& record);
    CMapViewBase* OpenViewOnPage(CPaint* pRoot, int nPage);
    BOOL GoToPageByName(LPCTSTR pszName);
    BOOL OpenLinkedDocument(LPCTSTR pszPath, LPCTSTR pszPageName);
    void CollectLinkedDocuments(CHtmlExportInfo& info);
    CPaint* FindFirstMapObject() const;
    void StartBranchWizard();
    void ReplayOpenTransaction();

    // --- Exports ---
    // Renders info's page (whole page, all objects or the selection) into a
    // new bitmap the caller owns; with pDib the bitmap is a 32-bit section
    // whose pixels pDib then points at. Fills info's origin and scale. Null
    // when there is nothing to render or the picture would be too large (the
    // user has been told).
    CBitmap* RenderToBitmap(CImageExportInfo* pInfo, CDibBuffer* pDib);
    // The picture writers: TRUE when the file was written whole; on failure
    // the user has been told which file and why, and no file is left under
    // the name (an older one stays as it was).
    BOOL SaveBMP(const CString& strPath, CImageExportInfo* pInfo);
    BOOL SaveJPEG(const CString& strPath, CImageExportInfo* pInfo, int nQuality);
    // pProgress may be null; its Cancel ends the export by throwing
    // CCancelException, leaving no file. pKeepColour goes to the quantiser.
    BOOL SaveGIF(const CString& strPath, CImageExportInfo* pInfo, CProgressSink* pProgress,
                 const COLORREF* pKeepColour);
    BOOL SavePNG(const CString& strPath, CImageExportInfo* pInfo);
    // An enhanced metafile of info's region at the full path: 1 when it was
    // written, 0 otherwise (the user has been told).
    int ExportMetafile(const CString& strPath, const CString& strDescription, CImageExportInfo* pInfo);
    // An EPS file at the path; strName is not used. TRUE when written.
    BOOL ExportEPS(const CString& strPath, const CString& strName, CEpsExportInfo* pOptions);
    // Web pages with image maps; asks for the name when pszName is null.
    void ExportHTML(LPCTSTR pszName);
    // The pictures and pages of one document for info's pages, each written
    // file added to info's list. FALSE when a write failed or was cancelled.
    BOOL WriteHTMLPages(CString strPath, CString strName, CHtmlExportInfo* pInfo);
    // Export to picture (BMP, JPEG, GIF, PNG, EMF, EPS, HTML by the type
    // chosen or the name's extension); asks for the name when pszName is
    // null.
    void ExportPicture(LPCTSTR pszName);
    // Writes the document as XML; asks for the name when pszName is null.
    void ExportXML(LPCTSTR pszName);
    // Clears the map view's page and inserts the picture file in its middle;
    // nKind is the file opening's picture code. TRUE when a picture was
    // placed (a failure the insertion has reported).
    BOOL InsertPictureFile(const CString& strPath, int nKind);
    // Does the group hold an embedded object, at any depth?
    static BOOL ContainsOleObject(CGroup* pGroup);
    // A new mail with the file as its only attachment; reports its own
    // failures.
    static void SendFileByMail(const CString& strPath);

    // --- Commands ---
    afx_msg void OnViewGrid();
    afx_msg void OnUpdateViewGrid(CCmdUI* pCmdUI);
    afx_msg void OnViewGuides();
    afx_msg void OnUpdateViewGuides(CCmdUI* pCmdUI);
    afx_msg void OnViewConnectionPoints();
    afx_msg void OnUpdateViewConnectionPoints(CCmdUI* pCmdUI);
    afx_msg void OnConnectionPointMode();
    afx_msg void OnUpdateConnectionPointMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFileCommand(CCmdUI* pCmdUI);
    afx_msg void OnDeselectAll();
    afx_msg void OnUpdateDeselectAll(CCmdUI* pCmdUI);
    afx_msg void OnFileSaveToFtpServer();
    afx_msg void OnFileSaveAs();
    afx_msg void OnFileSaveCopyAs();
    afx_msg void OnFileSaveAsTemplate();
    afx_msg void OnUpdateFileSend(CCmdUI* pCmdUI);
    afx_msg void OnFileSend();
    afx_msg void OnExportPicture();
    afx_msg void OnExportPictureFilter8();
    afx_msg void OnExportHTML();
    afx_msg void OnExportXML();
    DECLARE_MESSAGE_MAP()

protected:
    // The defaults of a new document, run once by the constructor.
    void InitDefaults();
    // The root group of a new first page; CreateFirstPage reports a
    // CMemoryException or std::bad_alloc from it and keeps no page.
    virtual std::unique_ptr<CGroup> NewRootGroup();
    // Takes the loading progress dialog from the drawing and has the
    // application destroy it; nothing when there is none.
    void DestroyLoadProgress();
    // Document Properties: the pages filled from the document, and what
    // OK writes back.
    void FillPropertiesSheet(CDocumSheet& sheet, double dPageWidth, double dPageHeight) const;
    void ApplyDrawingProperties(const CDocumSheet& sheet, double dPageWidth, double dPageHeight);
    void ApplyPrintProperties(const CDocumSheet& sheet);
    // Opening and saving (VelmoraDocOpen.cpp, VelmoraDocSave.cpp): the one
    // message naming the file for m_LoadError; the steps after a load
    // (pages, path, preparation; FALSE on cancel); the native file written
    // whole through a save that keeps the old file on failure; the check
    // that no other open document has the file (shows why, TRUE on a hit);
    // the Save As dialog with its read-only and access checks.
    void ReportLoadError(LPCTSTR lpszPathName);
    BOOL FinishOpen(LPCTSTR lpszPathName);
    BOOL WriteNativeFile(LPCTSTR lpszPathName);
    BOOL ReportOpenElsewhere(LPCTSTR lpszPathName) const;
    BOOL ChooseSaveTarget(CString& strPath, UINT nFilterID, DWORD* pFilterIndex, BOOL bNativeOnly);
    // The file name cut before its first ".": the Title a first save gives.
    static CString TitleFromFileName(LPCTSTR lpszPathName);
    // The native file (VelmoraDocFile.cpp, VelmoraDocChunks.cpp): the map
    // view whose settings a save writes, and the context the page roots
    // take; the view settings to write; the loading steps.
    CMapViewBase* ChooseFileView(CViewContext*& pContext) const;
    CLoadedViewSettings GetViewSettingsToStore() const;
    void ApplyPrintSettings(const CLoadedViewSettings& settings);
    int LoadContent(CArchiveEx& ar);
    void ReadChunks(CArchiveEx& ar);

    COleServerItem* m_pOpeningItem = nullptr;  // not owned
    CDrawing m_Drawing;
    COLORREF m_crPaper = RGB(255, 255, 255);
    CBitmap m_bmpMarks[3];
    int32_t m_PrintFromSheet = 0;
    int32_t m_PrintToSheet = 0;
    std::vector<CPrintSheet> m_PrintPages;
    std::unique_ptr<CLoadedViewSettings> m_pLoadedViewSettings;
    std::unique_ptr<CFtpLocation> m_pFtpLocation;
    int32_t m_bShowGrid = 1;
    int32_t m_bShowPageBreaks = 1;
    std::vector<CKeptChunk> m_KeptChunks;
    int32_t m_bContentLoaded = 0;
    int32_t m_bEmbeddedDoc = 0;
    int32_t m_bLoadedFromFile = 0;
    LoadError m_LoadError = loadOk;
    // Read and set on the UI thread only.
    bool m_bDrawingInProgress = false;
    BYTE m_PrintPageOrder = 1;
    BYTE m_PrintAlign = 2;
    BYTE m_PrintOrientation = 1;
    short m_PrintScale = 100;
    int32_t m_PrintMargin = 0;
    BYTE m_PrintCutMarks = 0;
};
