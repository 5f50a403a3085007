// Fuzz target: arbitrary bytes as a TrueType font file or collection, read by
// every call of the TrueType reader for the first three faces. Whatever the
// bytes, each reader stays inside them and answers as its contract says: the
// byte encoding maps only codes 0 to 255, and a built name list has 256
// entries.
#include "engine/render/TrueType.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TtBuffer font{data, size};
    for (int nFace = 0; nFace < 3; ++nFace) {
        for (LPCSTR pszTag : {"name", "post", "cmap", "head", "cvt"}) {
            const TtBuffer table = TtFindTable(font, pszTag, nFace);
            if (table.pData != nullptr && (table.pData < data || table.pData + table.nSize > data + size))
                std::abort();
        }
        CString strName;
        TtReadPostScriptName(font, strName, nFace);
        TtGlyphNameMap names;
        TtReadGlyphNames(font, names, nFace);
        (void)TtHasUnicodeCmap(font, nFace);
        TtByteEncodingMap encoding;
        if (TtReadByteEncoding(font, encoding, nFace) == 0) {
            for (const auto& [nCode, nGlyph] : encoding)
                if (nCode < 0 || nCode > 255)
                    std::abort();
        } else if (!encoding.empty()) {
            std::abort();
        }
        CStringArray list;
        if (TtBuildEncodingNames(font, list, nFace) == 1 ? list.GetSize() != 256 : list.GetSize() != 0)
            std::abort();
    }
    return 0;
}
