// CTextBlock's writers for the outline export: the text with its character
// runs as HTML font and style tags, or as one RTF group whose font and colour
// numbers refer to the tables the export writes in its header. The pieces
// are gathered in a buffer and handed to the stream in large blocks.
#include "engine/shapes/TextBlock.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/cells/ColorUtil.h"
#include "engine/cells/HtmlSafeText.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"

namespace {

// The buffer goes to the stream once it holds this much.
constexpr size_t kFlushSize = 64 * 1024;

// A long run's text is escaped in slices of this many characters, so that
// the buffer stays near its flush size.
constexpr size_t kSliceSize = 16 * 1024;

class CStreamBuffer {
public:
    // nTextSize sizes the buffer: an outline writes many short texts.
    CStreamBuffer(FILE* pFile, size_t nTextSize)
        : m_pFile(pFile)
    {
        m_strOut.reserve(std::min(nTextSize * 2 + 256, kFlushSize * 2));
    }

    std::string& Out() { return m_strOut; }
    void AppendInt(int64_t n)
    {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof(digits), n);
        m_strOut.append(digits, result.ptr);
    }
    void FlushIfFull()
    {
        if (m_strOut.size() >= kFlushSize)
            Flush();
    }
    // Hands the rest to the stream: 1, or 0 when any write fell short.
    int Finish()
    {
        Flush();
        return m_bFailed ? 0 : 1;
    }

private:
    void Flush()
    {
        if (!m_bFailed && !m_strOut.empty()
            && fwrite(m_strOut.data(), 1, m_strOut.size(), m_pFile) != m_strOut.size())
            m_bFailed = true;
        m_strOut.clear();
    }

    FILE* m_pFile;  // not owned
    std::string m_strOut;
    bool m_bFailed = false;
};

// The characters of the next run: from the previous run's end up to the
// run's own, clamped to the text, never stepping back. nPos moves on to the
// run's end.
std::string_view TakeRunText(std::string_view text, size_t& nPos, int32_t nEnd)
{
    size_t nStop = nEnd > 0 ? static_cast<size_t>(nEnd) : 0;
    if (nStop > text.size())
        nStop = text.size();
    if (nStop < nPos)
        nStop = nPos;
    const std::string_view piece = text.substr(nPos, nStop - nPos);
    nPos = nStop;
    return piece;
}

const CDrawingBase* OwnerDrawing(const CPaint* pOwner)
{
    const CViewContext* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    return pContext != nullptr ? pContext->GetDrawing() : nullptr;
}

COLORREF PaletteColor(const CPaint* pOwner, int nIndex)
{
    const CViewContext* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    return pContext != nullptr ? pContext->GetPaletteColor(nIndex) : RGB(0, 0, 0);
}

// The position of the first colour of the list with the same red, green and
// blue; -1 when none.
int FindListedColor(const std::vector<COLORREF>& colors, COLORREF color)
{
    for (size_t i = 0; i < colors.size(); i++) {
        if ((colors[i] & 0xFFFFFF) == (color & 0xFFFFFF))
            return static_cast<int>(i);
    }
    return -1;
}

// The faces a browser may take instead of the run's own, named after it.
const char* HtmlFallbackFaces(const CString& strFace)
{
    if (strFace == "Arial")
        return ",Helvetica,Geneva";
    if (strFace == "Helvetica")
        return ",Arial,Geneva";
    if (strFace == "Geneva")
        return ",Arial,Helvetica";
    return ",Arial,Helvetica,Geneva";
}

struct CStyleTag {
    BYTE nBit;
    const char* pszHtmlOpen;
    const char* pszHtmlClose;
    const char* pszRtfOn;
    const char* pszRtfOff;
};

// In the order the tags open; they close in the reverse order.
constexpr CStyleTag kStyleTags[] = {
    {CHAR_STYLE_BOLD, "<B>", "</B>", "\\b", "\\b0"},
    {CHAR_STYLE_ITALIC, "<I>", "</I>", "\\i", "\\i0"},
    {CHAR_STYLE_UNDERLINE, "<U>", "</U>", "\\ul", "\\ul0"},
    {CHAR_STYLE_STRIKEOUT, "<S>", "</S>", "\\strike", "\\strike0"},
};

// A run's text, slice by slice so that the buffer stays near its flush
// size: the pieces between newlines through appendPiece, each newline
// through appendBreak.
template <typename Piece, typename Break>
void AppendRunText(std::string_view text, CStreamBuffer& buffer, Piece appendPiece, Break appendBreak)
{
    while (!text.empty()) {
        const std::string_view slice = text.substr(0, kSliceSize);
        text.remove_prefix(slice.size());
        size_t nStart = 0;
        for (size_t nBreak = slice.find('\n'); nBreak != std::string_view::npos;
             nBreak = slice.find('\n', nStart)) {
            appendPiece(slice.substr(nStart, nBreak - nStart), buffer.Out());
            appendBreak(buffer.Out());
            nStart = nBreak + 1;
        }
        appendPiece(slice.substr(nStart), buffer.Out());
        buffer.FlushIfFull();
    }
}

}  // namespace

int CTextBlock::WriteHtml(FILE* pFile) const
{
    if (pFile == nullptr)
        return 0;
    const CDrawingBase* pDrawing = OwnerDrawing(m_Owner);
    const std::string_view text = GetText().view();
    CStreamBuffer buffer(pFile, text.size());
    size_t nPos = 0;
    for (const auto& pRun : m_Character) {
        if (pRun == nullptr)
            continue;
        const BYTE nStyle = pRun->CharStyle.GetValue();
        const int nFont = pRun->Font.GetValue();
        const CString strFace =
            (pDrawing != nullptr ? pDrawing->GetFontFace(nFont) : GetDefaultFontFace()).GetName();
        std::string& out = buffer.Out();
        out += "<FONT SIZE=";
        buffer.AppendInt(PointSizeToHtmlFontSize(pRun->Size.GetValue()));
        out += " FACE=\"";
        HtmlEscapeText(strFace.view(), out);
        out += HtmlFallbackFaces(strFace);
        out += "\" COLOR=\"#";
        out += ColorToHtmlHex(PaletteColor(m_Owner, pRun->Color.GetValue())).view();
        out += "\">";
        for (const CStyleTag& tag : kStyleTags) {
            if (nStyle & tag.nBit)
                out += tag.pszHtmlOpen;
        }
        AppendRunText(TakeRunText(text, nPos, pRun->m_nEnd), buffer, HtmlEscapeText,
                      [](std::string& rOut) { rOut += "<BR>"; });
        for (auto it = std::rbegin(kStyleTags); it != std::rend(kStyleTags); ++it) {
            if (nStyle & it->nBit)
                buffer.Out() += it->pszHtmlClose;
        }
        buffer.Out() += "</FONT>";
    }
    // Unlike Windows, the stream has no text mode to turn "\n" into the
    // CR LF that the exported files use.
    buffer.Out() += "\r\n";
    return buffer.Finish();
}

int CTextBlock::WriteRtf(FILE* pFile, int, const std::vector<COLORREF>& colors) const
{
    if (pFile == nullptr)
        return 0;
    const std::string_view text = GetText().view();
    if (text.empty())
        return 1;
    CStreamBuffer buffer(pFile, text.size());
    buffer.Out() += '{';
    const int nBkgnd = m_Format.TextBkgnd.GetValue();
    if (nBkgnd != 0) {
        const int nIndex = FindListedColor(colors, PaletteColor(m_Owner, nBkgnd - 1));
        if (nIndex >= 0) {
            buffer.Out() += "\\highlight";
            buffer.AppendInt(nIndex);
        }
    }
    int nColor = 1;
    bool bParagraph = false;
    size_t nPos = 0;
    for (const auto& pRun : m_Character) {
        if (pRun == nullptr)
            continue;
        const int nListed = FindListedColor(colors, PaletteColor(m_Owner, pRun->Color.GetValue()));
        if (nListed >= 0)
            nColor = nListed;
        const BYTE nStyle = pRun->CharStyle.GetValue();
        std::string& out = buffer.Out();
        for (const CStyleTag& tag : kStyleTags) {
            if (nStyle & tag.nBit)
                out += tag.pszRtfOn;
        }
        out += "\\f";
        buffer.AppendInt(pRun->Font.GetValue());
        out += "\\fs";
        buffer.AppendInt(2 * static_cast<int64_t>(pRun->Size.GetValue()));
        out += "\\cf";
        buffer.AppendInt(nColor);
        out += ' ';
        // The first newline also drops the space before the paragraphs.
        AppendRunText(
            TakeRunText(text, nPos, pRun->m_nEnd), buffer,
            [](std::string_view piece, std::string& rOut) { RtfEscapeText(piece, rOut); },
            [&bParagraph](std::string& rOut) {
                RtfEscapeChar('\n', rOut);
                if (!bParagraph)
                    rOut += "\\sb0 ";
                bParagraph = true;
            });
        for (auto it = std::rbegin(kStyleTags); it != std::rend(kStyleTags); ++it) {
            if (nStyle & it->nBit)
                buffer.Out() += it->pszRtfOff;
        }
    }
    buffer.Out() += "}\\par\\sb0";
    return buffer.Finish();
}
