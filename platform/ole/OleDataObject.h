// COleDataObject: the class library's reader of a data object, the
// clipboard's or a drag's: which formats it offers, and their data as a
// medium, a global block or a file.
#pragma once

#include "platform/ole/DataObject.h"

class CFile;

class COleDataObject {
public:
    COleDataObject() = default;
    // Releases the data object when it was attached with auto-release.
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads lpDataObject from now on (any earlier one is released first).
    // With bAutoRelease the reader takes over the caller's reference and
    // releases it; otherwise the caller keeps it alive meanwhile.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    // Gives the data object back without releasing it.
    LPDATAOBJECT Detach();
    // Lets go of the data object (releasing it with auto-release).
    void Release();
    // Reads the clipboard (OleGetClipboard). FALSE, with nothing attached,
    // while another window holds the clipboard open.
    BOOL AttachClipboard();
    // The data object, with a reference of the caller's own when asked.
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    // Walks the offered formats: BeginEnumFormats, then GetNextFormat until
    // it answers FALSE (also when nothing is attached).
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // Whether the format is offered (without rendering it): in any medium
    // unless lpFormatEtc says which.
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The data in a medium the caller releases (ReleaseStgMedium); any
    // medium unless lpFormatEtc says which. FALSE when the format is absent
    // or cannot be had (a rendering that failed or threw).
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // The data in a global block the caller frees, from a block or a stream;
    // null when absent.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The data as a file positioned at its start, from a block or a stream
    // (read from its seek pointer; at most 256 MiB); the caller deletes it.
    // Null when absent.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

private:
    // The request for a format: lpFormatEtc with the format set, else the
    // content aspect, lindex -1 and the media given.
    static FORMATETC Request(CLIPFORMAT cfFormat, const FORMATETC* lpFormatEtc, DWORD tymed);

    LPDATAOBJECT m_lpDataObject = nullptr;     // counted when m_bAutoRelease
    IEnumFORMATETC* m_lpEnumerator = nullptr;  // owned
    bool m_bAutoRelease = true;
};
