// Shape records written to and read from memory through either archive, for
// the tests of the records: the engine's stream (Serialize) or the class
// library's archive (SerializeCells), and the little-endian field encodings
// that hand-made and patched records are built from.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Paint.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace recordtest {

// Which archive a record travels on.
enum class Form { Engine, ClassLibrary };

inline const char* FormName(Form form)
{
    return form == Form::Engine ? "engine" : "class library";
}

inline std::string FileBytes(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The shape's record at the layout of nVersion.
inline std::string Store(CPaint& shape, int nVersion, Form form, CDocument* pDocument = nullptr)
{
    CMemFile file;
    if (form == Form::ClassLibrary) {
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
    return FileBytes(file);
}

// Reads the bytes as the shape's record of nVersion: the class library's
// answer (1 or 0), 1 on the engine's stream; the archives' exceptions reach
// the caller.
inline int Load(CPaint& shape, const std::string& bytes, int nVersion, Form form)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    if (form == Form::ClassLibrary) {
        CArchive ar(&file, CArchive::load);
        return shape.SerializeCells(ar, nVersion);
    }
    CArchiveEx ar(&file, CArchiveEx::load);
    shape.Serialize(ar, nVersion);
    return 1;
}

inline std::string Int32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

inline std::string Byte(int v)
{
    return std::string(1, static_cast<char>(v));
}

// A string on the engine's stream (int length) or the class library's
// archive (one length byte for a short string).
inline std::string Str(const std::string& s, Form form)
{
    return (form == Form::ClassLibrary ? Byte(static_cast<int>(s.size()))
                                       : Int32(static_cast<int32_t>(s.size())))
        + s;
}

// The offset of the first occurrence of the marker; the test fails when
// there is none.
inline size_t OffsetOf(const std::string& bytes, const std::string& marker)
{
    const size_t n = bytes.find(marker);
    EXPECT_NE(n, std::string::npos);
    EXPECT_EQ(bytes.find(marker, n + 1), std::string::npos) << "the marker is not unique";
    return n;
}

inline void PatchInt(std::string& bytes, size_t nOffset, int32_t v)
{
    bytes.replace(nOffset, 4, Int32(v));
}

}  // namespace recordtest
