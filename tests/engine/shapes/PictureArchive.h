// Any shape's record written to and read from memory through either archive
// (the engine's stream, Serialize, or the class library's, SerializeCells),
// with the document the archive carries, for the picture and embedded-object
// record tests.
#pragma once

#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Paint.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace picturetest {

enum class Form { kEngine, kClassLibrary };

// The file version whose record layout the tests write and read back.
constexpr int kVersion = 37;

inline const char* FormName(Form form)
{
    return form == Form::kEngine ? "engine" : "class-library";
}

// The shape's record at the layout of nVersion, as bytes.
inline std::string Store(CPaint& shape, int nVersion, Form form, CDocument* pDocument = nullptr)
{
    CMemFile file;
    if (form == Form::kClassLibrary) {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = pDocument;
        shape.SerializeCells(ar, nVersion);
        ar.Close();
    } else {
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.m_pDocument = pDocument;
        shape.Serialize(ar, nVersion);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads bytes into the shape as a record of nVersion and answers how many
// bytes were left unread (-1 when SerializeCells answered 0); the archive's
// exceptions reach the caller.
inline long long Load(CPaint& shape, const std::string& bytes, int nVersion, Form form,
                      CDocument* pDocument = nullptr)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    if (form == Form::kClassLibrary) {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = pDocument;
        if (shape.SerializeCells(ar, nVersion) == 0)
            return -1;
        return static_cast<long long>(ar.GetRemainingBytes());
    }
    CArchiveEx ar(&file, CArchiveEx::load);
    ar.m_pDocument = pDocument;
    shape.Serialize(ar, nVersion);
    return static_cast<long long>(ar.GetRemaining());
}

}  // namespace picturetest
