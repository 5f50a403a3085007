// The constants of the native document file: the format version this
// program writes and the oldest it reads, the header's magic words and the
// tags of the chunks after the content.
#pragma once

#include <cstdint>

// Four letters as a file tag or magic word: the first letter in the lowest
// byte, so that the file shows them in reading order.
constexpr uint32_t MakeFileTag(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(a))
        | static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8
        | static_cast<uint32_t>(static_cast<unsigned char>(c)) << 16
        | static_cast<uint32_t>(static_cast<unsigned char>(d)) << 24;
}

// Every writer writes this version; readers take 0 to it.
constexpr int32_t kNativeFileVersion = 37;
// The header carries the colour format from this version, the second
// header word and the magic from the next.
constexpr int32_t kNativeColorFormatVersion = 3;
constexpr int32_t kNativeMagicVersion = 30;
// The first version a file is recognised as native by (the magic alone is
// not enough: version 30 files are not).
constexpr int32_t kNativeRecognisedVersion = 31;
// The header version of an embedded map's one-page stream; its records are
// those of the current version.
constexpr int32_t kEmbeddedStreamVersion = 99;
// Written after the colour format; read and not used.
constexpr int32_t kNativeHeaderWord2 = 2;
// "VELMORA" and a zero byte as two ints.
constexpr uint32_t kNativeMagic1 = MakeFileTag('V', 'E', 'L', 'M');
constexpr uint32_t kNativeMagic2 = MakeFileTag('O', 'R', 'A', '\0');

// The chunks after the content.
constexpr uint32_t kChunkHyperlinks = MakeFileTag('H', 'Y', 'P', 'L');
constexpr uint32_t kChunkMindMap = MakeFileTag('M', 'I', 'N', 'D');
// The "HYPL" data's end of a page (or of a group's records) and its end.
constexpr int32_t kHyperlinkPageEnd = -1;
constexpr int32_t kHyperlinkDataEnd = -666;
// The "MIND" chunk version this program writes.
constexpr int32_t kMindChunkVersion = 2;
