// Fuzz target: the text the map view's tooltip shows for a note, a name or
// an address (CMapTipWnd::PrepareText). The input is the text; the first
// byte also says whether the caller asks for lines. Whatever the bytes, the
// text shown is at most a thousand characters (and the LF of a CR LF at the
// limit) and "...", shows no more
// than two line breaks in a row, asks for lines whenever it holds a break,
// and is what the part read gives with its runs of breaks cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "view/MapTipWnd.h"

namespace {

// The reference: the part read (the LF of a CR LF at the limit included)
// as tokens, a CR LF pair being one, runs of pairs cut to two.
std::string Expected(const std::string& in, bool& bLines)
{
    const size_t nLimit = std::min<size_t>(in.size(), CMapTipWnd::kMaxChars);
    std::string out;
    size_t nRun = 0;
    for (size_t i = 0; i < nLimit; ++i) {
        const bool bPair = in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n';
        if (in[i] == '\r' || in[i] == '\n')
            bLines = true;
        if (bPair) {
            if (++nRun <= 2)
                out += "\r\n";
            ++i;
        } else {
            out += in[i];
            nRun = 0;
        }
    }
    if (in.size() > static_cast<size_t>(CMapTipWnd::kMaxChars))
        out += "...";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in(reinterpret_cast<const char*>(data), size);
    const bool bAskLines = size > 0 && (data[0] & 1) != 0;
    BOOL bMultiLine = bAskLines ? TRUE : FALSE;
    const CString shown =
        CMapTipWnd::PrepareText(CString(in.data(), static_cast<int>(in.size())), bMultiLine);
    const std::string out(static_cast<LPCTSTR>(shown), static_cast<size_t>(shown.GetLength()));
    bool bLines = bAskLines;
    if (out != Expected(in, bLines))
        std::abort();
    if ((bMultiLine != FALSE) != bLines)
        std::abort();
    // The LF of a CR LF at the limit is the one character past it.
    if (out.size() > static_cast<size_t>(CMapTipWnd::kMaxChars) + 1 + 3)
        std::abort();
    if (out.find("\r\n\r\n\r\n") != std::string::npos)
        std::abort();
    if (out.find_first_of("\r\n") != std::string::npos && !bMultiLine)
        std::abort();
    return 0;
}
