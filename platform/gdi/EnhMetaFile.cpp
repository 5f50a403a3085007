// Recording DCs and the EMF object: CreateEnhMetaFile/CloseEnhMetaFile,
// reading and writing EMF files, the bytes, the header and the description.
// An EMF object holds bytes that passed the walker's checks.
#include "platform/gdi/MetafileInternal.h"

#include <cstdio>

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"

namespace platform::gdi {

// Checks nothing itself, so callers must bring a complete metafile. SetEnhMetaFileBits walks its
// input first, CopyEnhMetaFile passes the bytes of an existing object and CloseEnhMetaFile those
// of the recorder.
HENHMETAFILE NewEnhMetaFile(std::vector<uint8_t> bytes)
{
    auto obj = std::make_unique<EnhMetaFileObject>();
    obj->m_bytes = std::move(bytes);
    return static_cast<HENHMETAFILE>(RegisterObject(std::move(obj)));
}

// The cast relies on LookupObject being asked for this one object type; callers test the result
// for null.
EnhMetaFileObject* EnhMetaFileFromHandle(HENHMETAFILE h)
{
    return static_cast<EnhMetaFileObject*>(LookupObject(h, OBJ_ENHMETAFILE));
}

namespace {

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    try {
        CSaveFile file;
        if (!file.Open(path.c_str()))
            return false;
        file.Write(bytes.data(), UINT(bytes.size()));
        // Success is reported only after Commit, so a failed open, write or commit all end in
        // false for the caller.
        return file.Commit() != FALSE;
    } catch (CException&) {
        return false;  // the target is as it was
    }
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

// The reference DC is optional, but a handle that is unknown or is itself a recording DC is
// refused. The length is passed separately because the description has a NUL in its middle.
HDC CreateEnhMetaFileCounted(HDC hdcRef, LPCTSTR file, const RECT* frame, const char* description,
                             size_t descriptionLength)
{
    DeviceContext* ref = nullptr;
    if (hdcRef) {
        ref = DCFromHandle(hdcRef);
        if (!ref || ref->m_kind == DeviceContext::kMetafile)
            return nullptr;
    }
    if (file && !*file)
        return nullptr;
    // "application\0picture\0\0": trailing NULs of the caller's text are
    // dropped and two are put back.
    std::u16string desc;
    if (description) {
        // "App\0Pic\0\0" with length 9 is trimmed to 7 and ends up as 9 units again. Text of
        // nothing but NULs leaves desc empty, without terminators.
        size_t n = descriptionLength;
        while (n && !description[n - 1])
            --n;
        if (n) {
            desc = TextToUtf16(description, n, GetACP(), false);
            desc.push_back(u'\0');
            desc.push_back(u'\0');
        }
    }
    auto dc = std::make_unique<DeviceContext>(DeviceContext::kMetafile);
    if (ref)
        dc->TakeCapabilitiesOf(*ref);
    // The recorder is built on the DC that owns it. Moving the unique_ptr into RegisterObject
    // later does not change the DC's address.
    dc->m_pRecorder.reset(new EmfRecorder(*dc, frame, std::move(desc)));
    if (file)
        dc->m_pRecorder->m_strFile = file;
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

HDC CreateEnhMetaFile(HDC hdcRef, LPCTSTR file, const RECT* frame, LPCTSTR description)
{
    return CreateEnhMetaFileCounted(hdcRef, file, frame, description,
                                    description ? std::strlen(description) : 0);
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || dc->m_kind != DeviceContext::kMetafile)
        return nullptr;
    std::vector<uint8_t> bytes = dc->m_pRecorder->Finish();
    // Copied, because the recorder belongs to the DC and the name is needed after DeleteDC. The DC
    // is given up before the file is written, so a failed write can't be retried with the same
    // handle.
    const std::string file = dc->m_pRecorder->m_strFile;
    DeleteDC(hdc);
    if (!file.empty() && !WriteBytes(file, bytes))
        return nullptr;  // the file is as it was
    return NewEnhMetaFile(std::move(bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE hemf)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    if (!obj)
        return FALSE;
    DestroyObject(obj);
    return TRUE;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hemf, LPCTSTR file)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    if (!obj)
        return nullptr;
    // The file is written first, so a failure leaves no new object behind. Without a file name the
    // copy exists in memory only.
    if (file && !WriteBytes(file, obj->m_bytes))
        return nullptr;
    return NewEnhMetaFile(obj->m_bytes);
}

HENHMETAFILE GetEnhMetaFile(LPCTSTR file)
{
    if (!file)
        return nullptr;
    FILE* f = std::fopen(platform::PathToFileSystem(file).c_str(), "rb");
    if (!f)
        return nullptr;
    std::vector<uint8_t> bytes;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long length = ok ? std::ftell(f) : -1;
    // The length is held against the limit before resize, so an oversized file costs no
    // allocation. A failed ftell gives -1 and stops here too.
    ok = ok && length >= 0 && size_t(length) <= kMaxMetafileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(length));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    if (!ok)
        return nullptr;
    // An empty file gets this far with zero bytes and is turned down by the walker's minimum of
    // 88.
    return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
}

// Stores only the bytes up to EOF, so anything after it in the caller's buffer is dropped. Null
// data gives a length of 0 and so a null handle.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    const size_t length = EnhMetaFileLength(data, size);
    if (!length)
        return nullptr;
    return NewEnhMetaFile(std::vector<uint8_t>(data, data + length));
}

// Without a buffer it returns the size needed. A buffer that is too small gets nothing, not a
// part, and the result is 0.
UINT GetEnhMetaFileBits(HENHMETAFILE hemf, UINT size, LPBYTE data)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    if (!obj)
        return 0;
    const UINT need = UINT(obj->m_bytes.size());
    if (!data)
        return need;
    if (size < need)
        return 0;
    std::memcpy(data, obj->m_bytes.data(), need);
    return need;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT size, ENHMETAHEADER* header)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    EmfWalker walker;
    if (!obj || !walker.Open(obj->m_bytes.data(), obj->m_bytes.size()))
        return 0;
    if (!header)
        return sizeof(ENHMETAHEADER);
    const UINT n = std::min<UINT>(size, sizeof(ENHMETAHEADER));
    // Copies the walker's header, not the raw bytes, so fields the stored header doesn't reach
    // read as zero. A small size gets just the front of the struct.
    std::memcpy(header, &walker.Header(), n);
    return n;
}

UINT GetEnhMetaFileDescription(HENHMETAFILE hemf, UINT count, LPTSTR text)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    EmfWalker walker;
    // Failure is UINT(-1), because 0 is the answer for a metafile without a description.
    if (!obj || !walker.Open(obj->m_bytes.data(), obj->m_bytes.size()))
        return UINT(-1);
    const std::u16string desc = walker.Description();
    const std::string bytes = Utf16ToText(desc.data(), desc.size(), GetACP());
    if (!text)
        return UINT(bytes.size());
    // Lengths are bytes in the ANSI code page and include the stored NULs. A smaller count cuts
    // the text, and no NUL is added.
    const UINT n = std::min<UINT>(count, UINT(bytes.size()));
    std::memcpy(text, bytes.data(), n);
    return n;
}
