// Writing the element tree as a compound file with libgsf's writer, through
// CSaveFile: the new file replaces the old one only when all of it is on
// the disk. libgsf keeps neither element times nor state bits; class ids it
// keeps.
#include "platform/ole/StorageInternal.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include "platform/base/CodePage.h"
#include "platform/base/SaveFile.h"

namespace platform::storage {

namespace {

void ClsidToBytes(const CLSID& id, guint8* b)
{
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<guint8>(id.Data1 >> (8 * i));
    b[4] = static_cast<guint8>(id.Data2);
    b[5] = static_cast<guint8>(id.Data2 >> 8);
    b[6] = static_cast<guint8>(id.Data3);
    b[7] = static_cast<guint8>(id.Data3 >> 8);
    for (int i = 0; i < 8; ++i)
        b[8 + i] = id.Data4[i];
}

bool WriteChildren(GsfOutfile* dir, const Element& parent)
{
    for (const auto& entry : parent.children) {
        const Element& e = *entry.second;
        const std::string name = platform::Utf16ToUtf8(e.name);
        const bool bStorage = e.type == STGTY_STORAGE;
        GsfOutput* out = gsf_outfile_new_child(dir, name.c_str(), bStorage);
        if (!out)
            return false;
        bool ok = true;
        if (bStorage) {
            guint8 clsid[16];
            ClsidToBytes(e.clsid, clsid);
            ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), clsid)
                && WriteChildren(GSF_OUTFILE(out), e);
        } else {
            const size_t size = DataSize(e);
            // libgsf writes at most what a gsize holds at once: in pieces.
            for (size_t done = 0; ok && done < size;) {
                const size_t piece = std::min<size_t>(size - done, size_t(1) << 30);
                ok = gsf_output_write(out, piece, e.data->data() + done);
                done += piece;
            }
        }
        ok = gsf_output_close(out) && ok;
        g_object_unref(out);
        if (!ok)
            return false;
    }
    return true;
}

HRESULT FileErrorToStorageError(const CFileException& error)
{
    switch (error.m_cause) {
    case CFileException::fileNotFound:
        return STG_E_FILENOTFOUND;
    case CFileException::badPath:
        return STG_E_PATHNOTFOUND;
    case CFileException::accessDenied:
        return STG_E_ACCESSDENIED;
    case CFileException::tooManyOpenFiles:
        return STG_E_TOOMANYOPENFILES;
    case CFileException::diskFull:
        return STG_E_MEDIUMFULL;
    default:
        return STG_E_WRITEFAULT;
    }
}

}  // namespace

HRESULT WriteCompoundFile(const Element& root, const CString& strPath)
{
    static const bool bInit = (gsf_init(), true);
    (void)bInit;
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, &error))
        return FileErrorToStorageError(error);

    GsfOutput* sink = gsf_output_stdio_new_FILE(file.GetTargetName().c_str(), file.GetStream(), TRUE);
    if (!sink)
        return STG_E_WRITEFAULT;  // the save is aborted with the file object
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    bool ok = ole != nullptr;
    if (ok) {
        guint8 clsid[16];
        ClsidToBytes(root.clsid, clsid);
        ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), clsid) && WriteChildren(ole, root);
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    // The writer closes its sink when it closes; errors show on the sink.
    if (!gsf_output_is_closed(sink))
        ok = gsf_output_close(sink) && ok;
    ok = ok && gsf_output_error(sink) == nullptr;
    g_object_unref(sink);
    if (!ok) {
        file.Abort();
        return STG_E_WRITEFAULT;
    }
    if (!file.Commit(&error))
        return FileErrorToStorageError(error);
    return S_OK;
}

}  // namespace platform::storage
