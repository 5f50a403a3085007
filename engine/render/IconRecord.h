// CIconRecord: a library item's icon with its name and description, as the
// clipboard and drag-and-drop data of the library bar and the server item
// carry it through an archive: the two strings, then the packed DIB of the
// icon's colour bitmap with a 32-bit size in front (0 for no icon).
#pragma once

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Icon.h"

class CArchive;
class CArchiveEx;

class CIconRecord {
public:
    CIconRecord(HICON hIcon, const CString& strName, const CString& strDescription);
    ~CIconRecord();
    CIconRecord(const CIconRecord&) = delete;
    CIconRecord& operator=(const CIconRecord&) = delete;

    // Writes the record. An archive or file exception while writing frees
    // the DIB made for it and is passed on; the archive then holds part of
    // the record.
    void Store(CArchiveEx& ar);
    // Reads a record into this one, making m_hPicture from its DIB. A size
    // beyond what the archive holds, above the icon limit, or a DIB that is
    // not whole and valid, leaves no picture. An archive exception frees
    // what was read and ends the load without reaching the caller; the
    // record is then incomplete.
    void Load(CArchiveEx& ar);
    // The same record on the class library's archive (clipboard and drag
    // data): its string form, then the 32-bit size and the DIB.
    void StoreNative(CArchive& ar);
    void LoadNative(CArchive& ar);

    // The largest icon DIB taken from an archive.
    static constexpr DWORD kMaxDibBytes = 4u << 20;

    HICON m_hIcon = nullptr;  // not owned: the library's image list holds it
    CString m_strName;
    CString m_strDescription;
    HBITMAP m_hPicture = nullptr;  // owned: made by Load
};
