// COleDocument, COleLinkingDoc and COleServerDoc, reduced to what runs on
// this platform: a document that keeps embedded items (the item list, their
// numbers, the root storage when the document lives in a compound file), and
// the server document's virtuals as they behave when no other program
// embeds it (none can here: the embedded flag stays clear unless a test or
// the program sets it).
#pragma once

#include "platform/base/PtrList.h"
#include "platform/mfc/Document.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleItemDocument.h"

class COleClientItem;
class COleObjectFactory;
class COleIPFrameWnd;
class COleServerItem;
class CFrameWnd;
class CView;
class CWnd;

class COleDocument : public CDocument, public COleItemDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument() = default;
    // Deletes the items still in the list and releases the root storage.
    ~COleDocument() override;

    // Whether the document is kept in a compound file (its items then store
    // their data in sub-storages of GetRootStorage).
    void EnableCompoundFile(BOOL bEnable = TRUE) { m_bCompoundFile = bEnable; }
    BOOL HasCompoundFile() const { return m_bCompoundFile; }

    // The items, in the order they joined.
    POSITION GetStartPosition() const { return m_docItemList.GetHeadPosition(); }
    COleClientItem* GetNextClientItem(POSITION& rPosition) const;
    int GetItemCount() const { return m_docItemList.GetCount(); }

    // COleItemDocument.
    void AddItem(COleClientItem* pItem) override;
    void RemoveItem(COleClientItem* pItem) override;
    // The root storage (not counted; the document keeps its reference), or
    // null while the document has none.
    IStorage* GetRootStorage() override { return m_lpRootStg; }
    DWORD GetNewItemNumber() override;
    // Makes pStorage the root (counted: the document adds a reference and
    // releases the former one).
    void SetRootStorage(IStorage* pStorage);

    // The item active in place in pWnd: none, as nothing is activated in
    // place on this platform.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);

    // Deletes every item, then the base class's contents.
    void DeleteContents() override;
    // An object active in place in one of the frame's views is deactivated
    // and closed before the frame goes: its in-place frame is a child of
    // the view.
    void PreCloseFrame(CFrameWnd* pFrame) override;

protected:
    CPtrList m_docItemList;  // COleClientItem*, owned
    DWORD m_dwNextItemNumber = 1;
    BOOL m_bCompoundFile = FALSE;
    IStorage* m_lpRootStg = nullptr;  // counted
};

// A document other programs could link to: no link source is registered on
// this platform.
class COleLinkingDoc : public COleDocument {
    DECLARE_DYNAMIC(COleLinkingDoc)
public:
    // Always succeeds; nothing is registered.
    virtual BOOL Register(COleObjectFactory* pFactory, LPCTSTR lpszPathName);
    virtual void Revoke();
    void OnCloseDocument() override;
};

class COleServerDoc : public COleLinkingDoc {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc() = default;
    // Deletes the embedded item, if one was made.
    ~COleServerDoc() override;

    // Whether another program's document holds this one.
    BOOL IsEmbedded() const { return m_bEmbedded; }
    // The item standing for the whole document, made once by
    // OnGetEmbeddedItem and kept until the document closes.
    COleServerItem* GetEmbeddedItem();
    virtual COleServerItem* OnGetEmbeddedItem();

    // In-place activation's virtuals, acting on the in-place frame while
    // the object is active in place and doing nothing otherwise: OnDeactivate
    // saves a changed object and ends in-place editing, OnDeactivateUI (Esc)
    // hides the object's tools and tells the container item.
    virtual void OnDeactivate();
    virtual void OnDeactivateUI(BOOL bUndoable);
    virtual void OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect);
    virtual void OnFrameWindowActivate(BOOL bActivate);
    virtual void OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow);
    virtual void OnResizeBorder(LPCRECT lpRectBorder, void* lpUIWindow, BOOL bFrame);

    // Not embedded: the plain document's prompt. Embedded: the container
    // keeps the data, so nothing is asked.
    BOOL SaveModified() override;

    // Serving a container item in this process (OleServerDocEmbed.cpp).
    // Reads the document from the item's storage ("Contents") through
    // OnOpenDocument(nullptr); FALSE, after a message naming the object and
    // with the item unchanged, when it cannot be read.
    BOOL OpenEmbedding(COleClientItem* pContainerItem);
    // The document, its picture (from the embedded item's OnDraw) and extent
    // written into the container item; FALSE when writing failed.
    BOOL SaveEmbedding();
    COleClientItem* GetContainerItem() const { return m_pContainerItem; }
    // Every server item redrawn and the container told (OnChange).
    void UpdateAllItems(COleServerItem* pSender, LPARAM lHint = 0, CObject* pHint = nullptr,
                        DVASPECT nDrawAspect = DVASPECT_CONTENT);
    // The object changed / was saved into the container / closed.
    void NotifyChanged();
    void NotifySaved();
    void NotifyClosed();
    // The container's item title for frames ("Map in Doc1").
    CString GetEmbeddedTitle() const;

    // Open in a window (OleServerDocOpen.cpp): a frame from the template's
    // embedded resources titled with the object and the container document.
    virtual void OnShowDocument(BOOL bShow);
    // File: Update and Close & Return (Save Copy As is the document's own).
    virtual BOOL OnUpdateDocument();
    void OnFileUpdate();
    void OnFileCloseAndReturn();
    void OnCloseDocument() override;
    // The last view going closes the document only when it was open in a
    // window: an object leaving in-place editing keeps running for its
    // container item, which closes it.
    void OnChangedViewList() override;

    // In place (OleServerDocInPlace.cpp): the in-place frame over pView at
    // the item's position; FALSE when the frame or its bars failed.
    virtual BOOL ActivateInPlace(CView* pContainerView, BOOL bUIActivate);
    void DeactivateInPlace();
    BOOL IsInPlaceActive() const { return m_pInPlaceFrame != nullptr; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }

protected:
    // The embedded item's picture drawn at its extent (hPicture owned by the
    // caller; null when it could not draw); sizeContent is 0 when the item
    // gives no usable extent.
    BOOL MakeEmbeddedPicture(HENHMETAFILE& hPicture, SIZE& sizeContent);
    // The document made in this process for a new object of the item.
    friend class COleClientItem;
    BOOL NewEmbedding(COleClientItem* pContainerItem);

    COleServerItem* m_pEmbeddedItem = nullptr;   // owned
    COleClientItem* m_pContainerItem = nullptr;  // not owned
    COleIPFrameWnd* m_pInPlaceFrame = nullptr;   // a window: destroys itself
    CFrameWnd* m_pOpenFrame = nullptr;           // a window: destroys itself
    BOOL m_bDeactivating = FALSE;                // the container is being told

    DECLARE_MESSAGE_MAP()
};
