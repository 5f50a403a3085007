// COleDocument, COleLinkingDoc and COleServerDoc, reduced to what runs on
// this platform: a document that keeps embedded items (the item list, their
// numbers, the root storage when the document lives in a compound file), and
// the server document's virtuals as they behave when no other program
// embeds it (none can here: the embedded flag stays clear unless a test or
// the program sets it).
#pragma once

#include "platform/base/PtrList.h"
#include "platform/mfc/Document.h"
#include "platform/ole/OleItemDocument.h"

class COleClientItem;
class COleObjectFactory;
class COleServerItem;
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

    // In-place activation's virtuals: nothing is active in place here.
    virtual void OnDeactivate();
    virtual void OnDeactivateUI(BOOL bUndoable);
    virtual void OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect);
    virtual void OnFrameWindowActivate(BOOL bActivate);
    virtual void OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow);
    virtual void OnResizeBorder(LPCRECT lpRectBorder, void* lpUIWindow, BOOL bFrame);

    // Not embedded: the plain document's prompt. Embedded: the container
    // keeps the data, so nothing is asked.
    BOOL SaveModified() override;

protected:
    COleServerItem* m_pEmbeddedItem = nullptr;  // owned
};
