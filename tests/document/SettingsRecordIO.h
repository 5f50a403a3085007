// Records of the drawing settings and the format map written to and read
// from memory through either archive (the engine's stream or the class
// library's archive), and little-endian pieces for hand-made records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace settingstest {

inline std::string FileBytes(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The bytes fStore writes on a storing archive of the type.
template <typename Archive, typename F>
std::string Store(F fStore)
{
    CMemFile file;
    Archive ar(&file, Archive::store);
    fStore(ar);
    ar.Close();
    return FileBytes(file);
}

// Runs fLoad on a loading archive over the bytes and returns how many bytes
// it left unread; the archive's exceptions reach the caller.
template <typename Archive, typename F>
size_t Load(const std::string& bytes, F fLoad)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    Archive ar(&file, Archive::load);
    fLoad(ar);
    ar.Flush();
    return file.GetLength() - file.GetPosition();
}

inline std::string Int(int32_t n)
{
    std::string s(4, '\0');
    std::memcpy(s.data(), &n, 4);
    return s;
}

inline std::string Byte(uint8_t n)
{
    return std::string(1, static_cast<char>(n));
}

// A string of the engine's stream: its length, then its bytes.
inline std::string Text(const std::string& text)
{
    return Int(static_cast<int32_t>(text.size())) + text;
}

inline std::string Str(const CString& s)
{
    return std::string(static_cast<LPCTSTR>(s), static_cast<size_t>(s.GetLength()));
}

}  // namespace settingstest
