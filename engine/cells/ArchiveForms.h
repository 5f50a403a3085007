// The few primitives that records written alike on the engine's stream and
// on the class library's archive need under one name for both, so that one
// template or one pair of lines serves either form.
#pragma once

#include <cstdint>

#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"

inline void WriteInt(CArchiveEx& ar, int32_t n)
{
    ar.WriteInt(n);
}
inline void WriteInt(CArchive& ar, int32_t n)
{
    ar << static_cast<int>(n);
}
inline int32_t ReadInt(CArchiveEx& ar)
{
    return ar.ReadInt();
}
inline int32_t ReadInt(CArchive& ar)
{
    int n = 0;
    ar >> n;
    return n;
}
// Loading: the bytes left to read, which stored counts and sizes are
// checked against before anything is allocated.
inline uint64_t BytesLeft(CArchiveEx& ar)
{
    return ar.GetRemaining();
}
inline uint64_t BytesLeft(CArchive& ar)
{
    return ar.GetRemainingBytes();
}
