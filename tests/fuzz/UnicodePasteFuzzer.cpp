// Fuzz target: Unicode text that another program put on the clipboard,
// read as a paste into a map reads it. The input is the character set the
// editor uses, the two bytes of the locale block's id, then the bytes of
// the CF_UNICODETEXT block (any length: odd, without a terminator). The
// text is read up to its first zero without passing the block, cut into
// stretches of one character set each, and each stretch read back in its
// code page; the lines are made CR LF as a copy makes them. The stretches
// must cover a text that is not empty, none empty, no two neighbours of
// one set.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/ClipboardText.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideText.h"
#include "tests/fuzz/GlobalBlock.h"
#include "view/ClipboardTextSegments.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "UnicodePasteFuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    BYTE nPreferred = data[0];
    const auto lcid = static_cast<LCID>(data[1] | (data[2] << 8));
    CharsetFromLocale(lcid, &nPreferred);

    // A block of exactly the bytes given: a read past them is caught.
    HGLOBAL hBlock = fuzz_block::Block(data + 3, size - 3);
    if (hBlock == nullptr)
        return 0;
    const std::u16string wide = UnicodeTextOfBlock(hBlock);
    GlobalFree(hBlock);
    if (wide.size() > (size - 3) / 2)
        Fail("more text than the block holds");
    if (wide.find(u'\0') != std::u16string::npos)
        Fail("the text goes past its terminator");

    const std::vector<CTextSegment> segments = SplitByCharset(wide, nPreferred);
    if (!wide.empty() && segments.empty())
        Fail("a text without stretches");
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].strText.IsEmpty())
            Fail("an empty stretch");
        if (i > 0 && segments[i].nCharSet == segments[i - 1].nCharSet)
            Fail("two neighbouring stretches of one character set");
        // The stretch reads back in its code page, as the editor shows it.
        const CString& strText = segments[i].strText;
        std::vector<WCHAR> back(static_cast<size_t>(strText.GetLength()) + 1);
        MultiByteToWideChar(platform::CharsetToCodePage(segments[i].nCharSet), 0,
                            static_cast<LPCTSTR>(strText), strText.GetLength(), back.data(),
                            static_cast<int>(back.size()));
    }
    // One set for the whole text, as a shape's text takes it.
    if (!segments.empty()) {
        const UINT nCodePage = platform::CharsetToCodePage(segments.front().nCharSet);
        for (char16_t ch : wide) {
            char by = '?';
            platform::WideToAnsiChar(nCodePage, static_cast<WCHAR>(ch), by);
        }
    }
    const std::u16string crlf = WithCrLf(wide);
    for (size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == u'\r' && (i + 1 == crlf.size() || crlf[i + 1] != u'\n'))
            Fail("a CR without its LF");
        if (crlf[i] == u'\n' && (i == 0 || crlf[i - 1] != u'\r'))
            Fail("an LF without its CR");
    }
    return 0;
}
