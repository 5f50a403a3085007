// The uniform data-transfer interfaces: a format description (FORMATETC), the
// medium that carries the data (STGMEDIUM), the data object that offers
// formats, and the two sides of drag and drop with their effects.
#pragma once

#include "platform/ole/Storage.h"

using CLIPFORMAT = WORD;

// Aspects of an object's presentation.
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

// Media, as bit flags (a FORMATETC may accept several).
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;
constexpr DWORD TYMED_MFPICT = 32;
constexpr DWORD TYMED_ENHMF = 64;

struct DVTARGETDEVICE;  // target devices are never given here: always null

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
using LPFORMATETC = FORMATETC*;

// The data and the medium that holds it. pUnkForRelease null: the receiver
// owns the data and frees it with ReleaseStgMedium; otherwise releasing that
// object frees it.
struct STGMEDIUM {
    DWORD tymed;
    union {
        HANDLE hBitmap;         // TYMED_GDI
        HANDLE hMetaFilePict;   // TYMED_MFPICT: a global block holding a METAFILEPICT
        HANDLE hEnhMetaFile;    // TYMED_ENHMF
        HGLOBAL hGlobal;        // TYMED_HGLOBAL
        LPOLESTR lpszFileName;  // TYMED_FILE
        IStream* pstm;          // TYMED_ISTREAM
        IStorage* pstg;         // TYMED_ISTORAGE
    };
    IUnknown* pUnkForRelease;
};
using LPSTGMEDIUM = STGMEDIUM*;
void ReleaseStgMedium(STGMEDIUM* pmedium);

constexpr HRESULT DV_E_FORMATETC = MakeHResult(0x80040064u);
constexpr HRESULT DV_E_DVTARGETDEVICE = MakeHResult(0x80040065u);
constexpr HRESULT DV_E_STGMEDIUM = MakeHResult(0x80040066u);
constexpr HRESULT DV_E_LINDEX = MakeHResult(0x80040068u);
constexpr HRESULT DV_E_TYMED = MakeHResult(0x80040069u);
constexpr HRESULT DV_E_CLIPFORMAT = MakeHResult(0x8004006Au);
constexpr HRESULT DV_E_DVASPECT = MakeHResult(0x8004006Bu);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = MakeHResult(0x80040003u);
constexpr HRESULT DATA_S_SAMEFORMATETC = MakeHResult(0x00040130u);
constexpr HRESULT CLIPBRD_E_CANT_OPEN = MakeHResult(0x800401D0u);
constexpr HRESULT CLIPBRD_E_CANT_EMPTY = MakeHResult(0x800401D1u);
constexpr HRESULT CLIPBRD_E_CANT_SET = MakeHResult(0x800401D2u);
constexpr HRESULT CLIPBRD_E_BAD_DATA = MakeHResult(0x800401D3u);
constexpr HRESULT CLIPBRD_E_CANT_CLOSE = MakeHResult(0x800401D4u);

constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;

struct IEnumFORMATETC : IUnknown {
    virtual HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** ppenum) = 0;
};
extern const IID IID_IEnumFORMATETC;

struct IAdviseSink;
struct IEnumSTATDATA;

struct IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
    virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
    virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
    virtual HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                            DWORD* pdwConnection) = 0;
    virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;
};
using LPDATAOBJECT = IDataObject*;
extern const IID IID_IDataObject;

// Drop effects. Values above DROPEFFECT_LINK are private to a program: they
// travel only between windows of one process.
using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000u;

constexpr HRESULT DRAGDROP_S_DROP = MakeHResult(0x00040100u);
constexpr HRESULT DRAGDROP_S_CANCEL = MakeHResult(0x00040101u);
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = MakeHResult(0x00040102u);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = MakeHResult(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = MakeHResult(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = MakeHResult(0x80040102u);

struct IDropSource : IUnknown {
    virtual HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
    virtual HRESULT GiveFeedback(DWORD dwEffect) = 0;
};
extern const IID IID_IDropSource;

struct IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
};
extern const IID IID_IDropTarget;
