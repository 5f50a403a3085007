// A path shape's record written to and read from memory through either
// archive: the class library's (SerializeCells) or the engine's stream
// (Serialize), for the tests that check the bytes or the round trip.
#pragma once

#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Shape.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace shapetest {

// The layout the shape records are written in.
constexpr int kCurrentVersion = 40;

// The shape's record at the layout of nVersion, as bytes.
inline std::string StoreShape(CShape& shape, int nVersion, bool bNative)
{
    CMemFile file;
    if (bNative) {
        CArchive ar(&file, CArchive::store);
        shape.SerializeCells(ar, nVersion);
        ar.Close();
    } else {
        CArchiveEx ar(&file, CArchiveEx::store);
        shape.Serialize(ar, nVersion);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads bytes into the shape as a record of nVersion; the archive's
// exceptions reach the caller.
inline void LoadShape(CShape& shape, const std::string& bytes, int nVersion, bool bNative)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    if (bNative) {
        CArchive ar(&file, CArchive::load);
        shape.SerializeCells(ar, nVersion);
    } else {
        CArchiveEx ar(&file, CArchiveEx::load);
        shape.Serialize(ar, nVersion);
    }
}

}  // namespace shapetest
