// COleDataSource: the class library's data source. It offers formats cached
// in advance (a medium it owns) or rendered when asked (its OnRender*
// virtuals), through an IDataObject of its own, to the clipboard and to drag
// and drop.
#pragma once

#include <vector>

#include "platform/mfc/CmdTarget.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/DataObject.h"

class CFile;
class COleDropSource;

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    // Releases every cached medium.
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers a format from data given now; the source owns the data from
    // then on and frees it when it is emptied or destroyed. Without a
    // FORMATETC: the content aspect, lindex -1, the medium of the data. The
    // same format, aspect and medium again replaces (and frees) the earlier
    // data. lpStgMedium is taken over whole (its pUnkForRelease too).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // Offers a format rendered when a reader asks: OnRenderData. Without a
    // FORMATETC the medium is the format's own (TYMED_GDI for CF_BITMAP and
    // CF_PALETTE, TYMED_MFPICT, TYMED_ENHMF, else TYMED_HGLOBAL);
    // DelayRenderFileData offers TYMED_HGLOBAL and TYMED_ISTREAM, rendered
    // through OnRenderFileData.
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // Forgets every format, freeing cached data.
    void Empty();

    // Puts the source on the clipboard (OleSetClipboard); the clipboard then
    // holds the caller's reference, which the caller gives up. On failure
    // (the clipboard is held open elsewhere) throws COleException and the
    // caller keeps its reference.
    void SetClipboard();
    // Renders every format of the source on the clipboard into the clipboard
    // (OleFlushClipboard), so that the data outlives the program's objects.
    static void FlushClipboard();
    // The data source on the clipboard when it is one of ours, else null.
    static COleDataSource* GetClipboardOwner();

    // Runs a drag of the source's data (the drag-and-drop loop defines it).
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // The source's IDataObject (not counted: AddRef to keep it). Readers
    // outside get their own copy of cached data (pUnkForRelease null).
    LPDATAOBJECT GetDataObject() { return &m_xDataObject; }
    // IID_IDataObject and IID_IUnknown answer the data object, others null;
    // not counted, as the class library's GetInterface.
    IUnknown* GetInterface(REFIID iid);

    // The class library's reference counting: the source starts with one
    // reference, its creator's; the last release deletes it. External
    // references are those of the interface's holders.
    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD ExternalAddRef() { return InternalAddRef(); }
    DWORD ExternalRelease() { return InternalRelease(); }

    // Renders a delayed format into lpStgMedium. The default renders
    // TYMED_HGLOBAL through OnRenderGlobalData, then TYMED_HGLOBAL and
    // TYMED_ISTREAM through OnRenderFileData on a memory file. A medium that
    // already holds data (a reader's GetDataHere) is filled in place where
    // its kind allows. FALSE when nothing was rendered. What a rendering
    // throws is caught by the data object: the format reads as absent.
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    // *phGlobal is null (allocate one) or a reader's block to fill. FALSE by
    // default.
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    // Writes the data into pFile. FALSE by default.
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);
    // A reader's IDataObject::SetData; FALSE (refused) by default.
    virtual BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease);

protected:
    // Called when the last reference goes: deletes the source.
    virtual void OnFinalRelease();

private:
    struct Entry {
        FORMATETC format;  // ptd always null
        STGMEDIUM medium;  // TYMED_NULL: rendered when asked
    };

    class XDataObject final : public CComInterfaceBase<IDataObject, IID_IDataObject> {
    public:
        explicit XDataObject(COleDataSource& source)
            : m_source(source)
        {
        }
        COleDataSource& Source() { return m_source; }

        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
        HRESULT QueryGetData(FORMATETC* pformatetc) override;
        HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
        HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
        HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
        HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                        DWORD* pdwConnection) override;
        HRESULT DUnadvise(DWORD dwConnection) override;
        HRESULT EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;

    private:
        COleDataSource& m_source;
    };
    friend class XDataObject;

    // The entry that serves a request: same format, aspect and lindex, and a
    // medium the request accepts. Null when none does.
    Entry* Lookup(const FORMATETC& request);
    // Adds an entry, replacing one of the same format, aspect and media.
    void Add(const FORMATETC& format, const STGMEDIUM& medium);
    // The reader's copy of an entry's data, rendered when delayed.
    HRESULT GetDataFor(const FORMATETC& request, STGMEDIUM* pmedium, bool bHere);

    XDataObject m_xDataObject;
    std::vector<Entry> m_entries;
    DWORD m_dwRef = 1;
};
