// COleClientItem: an object of another program kept in a document, opaque:
// its data, type name and extension, a cached picture, its extent per aspect
// and its icon. Made from a data object (an embedded object, a file as a
// package, or a picture), drawn from its cached picture, kept in a
// sub-storage of a compound document or in the document's archive.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/Object.h"
#include "platform/ole/DataObject.h"

class CArchive;
class CDC;
class COleDataObject;
class COleItemDocument;
class COleServerDoc;
class CFrameWnd;
class CView;
class CWnd;
class CRect;

// DVASPECT_CONTENT, DVASPECT_ICON, ...
using DVASPECT = DWORD;

// How an item is rendered when made from data.
// What OnChange reports.
enum OLE_NOTIFICATION : UINT {
    OLE_CHANGED = 0,         // the object's data or picture changed
    OLE_SAVED = 1,           // the server saved the object into the item
    OLE_CLOSED = 2,          // the server closed the object
    OLE_RENAMED = 3,         // unused here (no links)
    OLE_CHANGED_STATE = 4,   // dwParam: the new item state
    OLE_CHANGED_ASPECT = 5,  // dwParam: the new draw aspect
};

enum OLERENDER : DWORD { OLERENDER_NONE = 0, OLERENDER_DRAW = 1, OLERENDER_FORMAT = 2, OLERENDER_ASIS = 3 };

// Verbs.
constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;

// Results of items whose program cannot be run.
constexpr HRESULT OLE_E_STATIC = MakeHResult(0x8004000Bu);
constexpr HRESULT OLE_E_NOTRUNNING = MakeHResult(0x80040005u);

// The formats items are made from: an object in its program's native data,
// the block describing it, and a file wrapped as a package.
#define CF_EMBEDSOURCE_NAME "Embed Source"
#define CF_OBJECTDESCRIPTOR_NAME "Object Descriptor"

// Largest file a package takes in: a bigger one makes no item.
constexpr size_t kMaxPackageBytes = size_t(256) << 20;

// Copies a CF_METAFILEPICT block's xExt and yExt (an iconic picture's
// extent in HIMETRIC) into *pExtent; FALSE, the extent untouched, for no
// block or a block that is not one METAFILEPICT.
BOOL GetMetafilePictExtent(HGLOBAL hMetaFilePict, SIZE* pExtent);

class COleClientItem : public CObject {
    DECLARE_SERIAL(COleClientItem)
public:
    // What the item holds.
    enum ItemKind : DWORD {
        kindNone = 0,      // not made yet
        kindEmbedded = 1,  // "Embed Source" data of another program
        kindPackage = 2,   // a file: its bytes, name and type
        kindStatic = 3,    // a picture only
    };

    // An item of the document (null: of none), joining its item list.
    explicit COleClientItem(COleItemDocument* pContainerDoc = nullptr);
    // Leaves the document's list; its storage stays (Delete removes it).
    ~COleClientItem() override;

    COleItemDocument* GetDocument() const { return m_pDocument; }

    // Whether CreateFromData can make an item from the data: "Embed Source",
    // a file list (CF_HDROP) or a picture (CF_ENHMETAFILE, CF_METAFILEPICT,
    // CF_DIB, CF_BITMAP).
    static BOOL CanCreateFromData(COleDataObject* pDataObject);
    static BOOL CanCreateStaticFromData(COleDataObject* pDataObject);
    // Makes the item from the data, in that order of preference; only
    // OLERENDER_DRAW (or NONE) without a format is supported. FALSE, with the
    // item unchanged, when the data is absent, damaged or too large.
    BOOL CreateFromData(COleDataObject* pDataObject, OLERENDER render = OLERENDER_DRAW,
                        CLIPFORMAT cfFormat = 0, LPFORMATETC lpFormatEtc = nullptr);
    // A picture only, from the static picture formats: the first offered in
    // that order, or the one cfFormat names.
    BOOL CreateStaticFromData(COleDataObject* pDataObject, OLERENDER render = OLERENDER_DRAW,
                              CLIPFORMAT cfFormat = 0, LPFORMATETC lpFormatEtc = nullptr);

    ItemKind GetItemKind() const { return m_kind; }
    const CString& GetTypeName() const { return m_strTypeName; }
    const CString& GetExtension() const { return m_strExtension; }
    // A package's file name (without folder).
    const CString& GetFileName() const { return m_strFileName; }
    // The object's data: the native data, or a package's file bytes.
    const std::vector<BYTE>& GetNativeData() const { return m_data; }
    // The cached picture (owned by the item), or null.
    HENHMETAFILE GetCachedPicture() const { return m_hPicture; }

    // DVASPECT_CONTENT or DVASPECT_ICON.
    DVASPECT GetDrawAspect() const { return m_nDrawAspect; }
    void SetDrawAspect(DVASPECT nDrawAspect);
    // The extent in HIMETRIC (0.01 mm) for the aspect (-1: the draw aspect);
    // FALSE, lpSize untouched, when it is not known.
    BOOL GetExtent(LPSIZE lpSize, DVASPECT nDrawAspect = DVASPECT(-1)) const;
    void SetExtent(const SIZE& size, DVASPECT nDrawAspect = DVASPECT_CONTENT);
    // The iconic picture as a new CF_METAFILEPICT block (MM_ANISOTROPIC,
    // extent in HIMETRIC) the caller frees with its metafile; null when the
    // item has none. The icon's extent without making the block.
    HGLOBAL GetIconicMetafile() const;
    BOOL GetIconicExtent(LPSIZE lpSize) const;
    // Replaces the icon with the picture of a CF_METAFILEPICT block (the
    // caller keeps the block); FALSE, the icon unchanged, for a block that
    // is not a sound metafile picture with a positive extent.
    BOOL SetIconicMetafile(HGLOBAL hMetaPict);

    // Draws the item into lpBounds (logical units of pDC) in the aspect (-1:
    // its draw aspect): its picture or icon stretched onto the rectangle, or
    // a frame with its type name when it has neither. FALSE when nothing was
    // drawn (an empty rectangle, no DC).
    virtual BOOL Draw(CDC* pDC, LPCRECT lpBounds, DVASPECT nDrawAspect = DVASPECT(-1));

    // Runs a verb. A package's primary and open verbs hand its file to the
    // desktop (OpenItemData), TRUE when the opener succeeded; every verb of
    // an embedded object's or a picture's fails (FALSE), and GetLastStatus
    // tells why: OLE_E_NOTRUNNING (its program cannot be run here),
    // OLE_E_STATIC (a picture has no verbs), or the opener's failure as
    // E_FAIL.
    virtual BOOL DoVerb(LONG nVerb);
    HRESULT GetLastStatus() const { return m_scLast; }

    // Deletes the item's sub-storage from the document's root storage, takes
    // the item out of the document's list and, with bAutoDelete, deletes it.
    virtual void Delete(BOOL bAutoDelete = TRUE);

    // Writes or reads the item (see the layout in the source); in a
    // compound document its data lives in the sub-storage "Embedding N".
    // Loading replaces the item's contents only when all of it was read;
    // damaged or too large data throws CArchiveException.
    void Serialize(CArchive& ar) override;

    // The name of the item's sub-storage, "Embedding N"; 0 until the item is
    // stored in one.
    DWORD GetItemNumber() const { return m_dwItemNumber; }

    // A package of the file (its bytes, name and type, drawn as an icon with
    // its name), as a file dropped from the desktop makes one. clsid must be
    // null and bLink FALSE: files are neither converted nor linked. FALSE,
    // the item unchanged, for a file that is missing, no regular file or
    // larger than kMaxPackageBytes.
    BOOL CreateFromFile(LPCTSTR lpszFileName, REFCLSID clsid = GUID_NULL, BOOL bLink = FALSE,
                        OLERENDER render = OLERENDER_DRAW, CLIPFORMAT cfFormat = 0,
                        LPFORMATETC lpFormatEtc = nullptr);

    // Serving the object in this process (OleClientItemServer.cpp).
    // A new object of a class in the process's class table, its server
    // document made and its data saved into the item; FALSE when the class
    // is not registered.
    BOOL CreateNewItem(REFCLSID clsid, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT cfFormat = 0,
                       LPFORMATETC lpFormatEtc = nullptr);
    // Runs a verb through the item's registered server, or for other data
    // through the desktop on a watched private copy; pView is the container
    // view (in-place verbs need it).
    BOOL Activate(LONG nVerb, CView* pView);
    // Whether a registered server of this process serves the item's class.
    BOOL IsServedHere() const;
    // The server document running for the item, null when none.
    COleServerDoc* GetServerDoc() const { return m_pServerDoc; }
    void SetServerDoc(COleServerDoc* pDoc) { m_pServerDoc = pDoc; }
    BOOL IsRunning() const { return m_pServerDoc != nullptr; }
    // Closes the running server, saving the object into the item first when
    // it changed (OLECLOSE_SAVEIFDIRTY).
    void Close();
    // Replaces the object's data, picture and extent as the server saves them.
    void SetObjectData(const std::vector<BYTE>& data, HENHMETAFILE hPicture, const SIZE& sizeContent);
    // Whether the picture no longer shows the data (a foreign object's copy
    // changed into a type the platform cannot draw).
    BOOL IsPictureStale() const { return m_bPictureStale; }
    // The server's notifications: the data changed, was saved or closed.
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
    // The item's bytes (as Serialize writes them) before a change that came
    // from the desktop's copy: the container keeps them to undo the change.
    // The item then reports the change as OLE_CHANGED.
    virtual void OnDataChangedExternally(const std::vector<BYTE>& previousRecord);
    // The item whole as flat bytes (data, picture and icon in the record,
    // never in a sub-storage), and the item put back from such bytes: what
    // an undo of a change keeps. SetRecord throws CArchiveException for
    // bytes it cannot read and leaves the item unchanged then.
    std::vector<BYTE> GetRecord();
    void SetRecord(const std::vector<BYTE>& record);
    // The desktop's copy brings bytes back through the item's own members.
    friend class CForeignItemEdit;

    // Editing in place (OleClientItemInPlace.cpp).
    enum ItemState { emptyState = 0, loadedState = 1, openState = 2, activeState = 3, activeUIState = 4 };
    ItemState GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const;
    // Deactivates in place (the object's frame closes, the container's bars
    // come back); DeactivateUI leaves the object active without its tools.
    void Deactivate();
    void DeactivateUI();
    // Moves the active object: the server's frame follows the position
    // rectangle (the container view's client coordinates).
    BOOL SetItemRects(LPCRECT lpPosRect = nullptr, LPCRECT lpClipRect = nullptr);
    // The container view the item is active in, null when none.
    CView* GetActiveView() const { return m_pView; }
    virtual BOOL CanActivate();
    virtual void OnActivate();
    virtual void OnActivateUI();
    virtual void OnDeactivate();
    virtual void OnDeactivateUI(BOOL bUndoable);
    // The item's rectangle in the container view's client coordinates.
    virtual void OnGetItemPosition(CRect& rPosition);
    // The clip rectangle: the view's client area.
    virtual void OnGetClipRect(CRect& rClipRect);
    // The server resized or moved the object; TRUE when the container took it.
    virtual BOOL OnChangeItemPosition(const CRect& rectPos);
    // The container's frame and document window for the object's bars.
    virtual BOOL OnGetWindowContext(CFrameWnd** ppMainFrame, CFrameWnd** ppDocFrame);

private:
    // The server document sets the in-place state and view as it activates.
    friend class COleServerDoc;
    struct Contents;
    void Adopt(Contents& contents);
    void Clear();
    void StoreData(CArchive& ar);
    void LoadData(CArchive& ar);

    COleItemDocument* m_pDocument = nullptr;  // not owned
    ItemKind m_kind = kindNone;
    std::vector<BYTE> m_data;
    CString m_strTypeName;
    CString m_strExtension;
    CString m_strFileName;
    HENHMETAFILE m_hPicture = nullptr;  // owned
    HENHMETAFILE m_hIcon = nullptr;     // owned: the icon with its label
    SIZE m_sizeContent = {0, 0};
    bool m_bContentExtent = false;
    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
    DWORD m_dwItemNumber = 0;
    HRESULT m_scLast = S_OK;
    COleServerDoc* m_pServerDoc = nullptr;  // not owned: the running server
    CView* m_pView = nullptr;               // not owned: active in this view
    ItemState m_nItemState = loadedState;
    BOOL m_bPictureStale = FALSE;
};
