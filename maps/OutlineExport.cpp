// Export to Outline over a map view (see OutlineExport.h).
#include "maps/OutlineExport.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs/OutlinePrompt.h"
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ColorUtil.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapTrees.h"
#include "maps/MapViewRole.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"

namespace {

// The length is passed explicitly, so the copy does not stop at a zero byte inside the text.
std::string Bytes(const CString& s)
{
    return std::string(static_cast<LPCTSTR>(s), static_cast<std::size_t>(s.GetLength()));
}

CString PathWithoutExtension(const CString& strPath)
{
    const int slash = strPath.ReverseFind('/');
    const int dot = strPath.ReverseFind('.');
    return dot > slash ? strPath.Left(dot) : strPath;
}

// Upper case, so that callers can compare directly: "/a/plan.Html" gives "HTML". Without a dot
// after the last slash the result is empty.
CString ExtensionOf(const CString& strPath)
{
    const int slash = strPath.ReverseFind('/');
    const int dot = strPath.ReverseFind('.');
    CString ext = dot > slash ? strPath.Mid(dot + 1) : CString();
    ext.MakeUpper();
    return ext;
}

// Collects a block's output written to a stream.
template <typename Write>
void AppendStream(std::string& out, Write write)
{
    // open_memstream sets pData and size reliably only once the stream is flushed or closed, so
    // fclose comes before the append. The buffer is then the caller's to free. If no stream can be
    // opened, out stays as it was.
    char* pData = nullptr;
    std::size_t size = 0;
    FILE* pStream = open_memstream(&pData, &size);
    if (pStream == nullptr)
        return;
    write(pStream);
    std::fclose(pStream);
    out.append(pData, size);
    std::free(pData);
}

// The branches' own formatting, from their text blocks.
class CTextBlockFormatter : public COutlineFormatter {
public:
    // A drawing that is not a CDrawing leaves m_pDrawing null, and CollectRtf then gathers colours
    // but no fonts.
    explicit CTextBlockFormatter(CDrawingBase* pDrawing)
        : m_pDrawing(dynamic_cast<CDrawing*>(pDrawing))
    {
    }

    std::string HtmlBackground(const COutlineEntry& e) override
    {
        // The cell holds 0 for no background and otherwise the palette index plus one, so 3 stands
        // for palette colour 2. An empty result means that no background is given.
        CTextBlock* pText = TextOf(e);
        if (pText == nullptr || pText->GetTextBkgndCell()->GetValue() == 0)
            return {};
        CViewContext* pContext = e.pShape->GetViewContext();
        if (pContext == nullptr)
            return {};
        return Bytes(ColorToHtmlHex(pContext->GetPaletteColor(pText->GetTextBkgndCell()->GetValue() - 1)));
    }

    void AppendHtml(const COutlineEntry& e, std::string& out) override
    {
        CTextBlock* pText = TextOf(e);
        if (pText == nullptr) {
            AppendPlainHtml(e, out);
            return;
        }
        AppendStream(out, [&](FILE* p) { pText->WriteHtml(p); });
    }

    void CollectRtf(const COutlineEntry& e) override
    {
        CTextBlock* pText = TextOf(e);
        if (pText == nullptr)
            return;
        if (m_pDrawing != nullptr)
            pText->CollectFonts(m_fonts, *m_pDrawing->GetFontList());
        pText->CollectColors(m_colors);
    }

    void AppendRtfTables(std::string& out) override
    {
        // Runs without a face of their own are drawn in the default face:
        // it gets an entry after the others.
        m_nDefaultId = 0;
        // One above the highest id in use, so the default face cannot collide with a collected
        // one: ids 0 and 2 give 3, and an empty table gives 0.
        for (int i = 0; i < m_fonts.GetSize(); ++i)
            m_nDefaultId = std::max(m_nDefaultId, m_fonts.GetAt(i)->GetID() + 1);
        out += "\n{\\fonttbl";
        auto entry = [&](int id, const CFontFace& face) {
            out += "{\\f" + std::to_string(id) + "\\fnil\\fcharset" + std::to_string(face.GetCharSet()) + ' ';
            // The face name is escaped like any other text, since a brace or backslash in it would
            // break the group's structure.
            RtfEscapeText(Bytes(face.GetName()), out);
            out += ";}";
        };
        for (int i = 0; i < m_fonts.GetSize(); ++i)
            entry(m_fonts.GetAt(i)->GetID(), m_fonts.GetAt(i)->GetFace());
        entry(m_nDefaultId, GetDefaultFontFace());
        out += "}\n{\\colortbl ";
        // RTF text refers to a colour by its position in this table, so the entries keep the order
        // of m_colors, the same list that AppendRtf hands to WriteRtf.
        for (const COLORREF c : m_colors)
            out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c))
                + "\\blue" + std::to_string(GetBValue(c)) + "; ";
        out += '}';
    }

    void AppendRtf(const COutlineEntry& e, std::string& out) override
    {
        CTextBlock* pText = TextOf(e);
        if (pText == nullptr)
            return;
        // The entry is written to a string of its own, so the replacement below touches only this
        // block and not what out already holds.
        std::string block;
        AppendStream(block, [&](FILE* p) { pText->WriteRtf(p, 0, m_colors); });
        // "\f-1" names no font: the run is drawn in the default face.
        const std::string none = "\\f-1\\fs";
        const std::string face = "\\f" + std::to_string(m_nDefaultId) + "\\fs";
        for (std::size_t at = block.find(none); at != std::string::npos; at = block.find(none, at)) {
            if (at > 0 && block[at - 1] == '\\') {  // an escaped backslash in the text
                at += none.size();
                continue;
            }
            block.replace(at, none.size(), face);
            // The search goes on behind the inserted text. With default id 3, "\f-1\fs" has become
            // "\f3\fs".
            at += face.size();
        }
        out += block;
    }

private:
    // Covers both an entry without a shape and a shape without a text block, so the callers have a
    // single null test.
    static CTextBlock* TextOf(const COutlineEntry& e)
    {
        return e.pShape != nullptr ? e.pShape->GetTextBlock(0) : nullptr;
    }

    static void AppendPlainHtml(const COutlineEntry& e, std::string& out)
    {
        for (const char c : e.text)
            out += c == '\n' ? std::string("<BR>") : std::string(1, c);
    }

    CDrawing* m_pDrawing;
    CFontTable m_fonts;
    std::vector<COLORREF> m_colors;
    // Set by AppendRtfTables and read by AppendRtf for runs that name no font.
    int m_nDefaultId = 0;
};

void AddEntries(CMapViewRole& view, CPaint* pTheme, std::vector<COutlineEntry>& entries)
{
    CMapTrees trees(view);
    std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pTheme);
    if (pTree == nullptr)
        return;
    // Depth first without recursion: the stack holds the items still to
    // write, the last child pushed first.
    std::vector<std::pair<CShapeTreeItem, int>> stack = {{pTree->GetRoot(), 0}};
    while (!stack.empty()) {
        // Item and level are copied out, because pop_back destroys the element they come from.
        const auto [item, level] = stack.back();
        stack.pop_back();
        CPaint* pShape = item.GetShape();
        // An item without a shape is dropped together with everything below it, as its children
        // are pushed only further down.
        if (pShape == nullptr)
            continue;
        COutlineEntry e;
        e.nLevel = level;
        e.pShape = pShape;
        e.text = Bytes(pShape->GetText());
        e.note = Bytes(pShape->GetDesc());
        if (const CHyperlink* pLink = pShape->GetEffectiveHyperlink())
            e.link = Bytes(pLink->m_strAddress);
        e.href = Bytes(pShape->GetHyperlinkURL());
        entries.push_back(std::move(e));
        // With children X and Y, Y is pushed first, so X is taken next and its whole branch is
        // written before Y.
        for (int n = item.GetChildCount() - 1; n >= 0; --n) {
            CShapeTreeItem child;
            if (item.GetChild(n, child))
                stack.emplace_back(child, level + 1);
        }
    }
}

// Not owned: the object has to outlive its use here, or be taken out again with
// SetOutlineOptionsStore(nullptr).
COutlineOptions* g_pOutlineOptions = nullptr;

}  // namespace

COutlineOptions& GetOutlineOptions()
{
    // Stands in while no store is set. It lasts as long as the program runs, so changes to it
    // carry over from one export to the next.
    static COutlineOptions s_options;
    return g_pOutlineOptions != nullptr ? *g_pOutlineOptions : s_options;
}

void SetOutlineOptionsStore(COutlineOptions* pOptions)
{
    g_pOutlineOptions = pOptions;
}

BOOL HasTopLevelCentralTheme(CMapViewRole& view)
{
    CGroup* pPage = view.GetMapPageGroup();
    if (pPage == nullptr)
        return FALSE;
    // Looks at the page's direct members only, and a theme inside a group does not count.
    // CollectOutlineMaps applies the same test, so the two agree on what can be exported.
    for (int n = 0; n < pPage->GetMemberCount(); ++n)
        if (CPaint* pMember = pPage->GetMember(n); pMember != nullptr && pMember->IsRole1())
            return TRUE;
    return FALSE;
}

COutlineDocument CollectOutlineMaps(CMapViewRole& view)
{
    COutlineDocument doc;
    CViewContext* pContext = view.GetMapContext();
    CDrawingBase* pDrawingBase = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    // The document's drawing takes precedence, and the context's serves only when there is no
    // document or it has no drawing.
    if (CVelmoraDoc* pDoc = view.GetMapDocument(); pDoc != nullptr && pDoc->GetDrawing() != nullptr)
        pDrawingBase = pDoc->GetDrawing();
    if (pDrawingBase != nullptr) {
        doc.title = Bytes(pDrawingBase->GetTitle());
        doc.author = Bytes(pDrawingBase->GetAuthor());
        doc.company = Bytes(pDrawingBase->GetCompany());
        if (const CDrawing* pDrawing = dynamic_cast<const CDrawing*>(pDrawingBase))
            doc.subject = Bytes(pDrawing->GetSubject());
    }
    // An untitled drawing takes the document's path as its title, folders included and only the
    // extension cut off: "/a/plan.x" gives "/a/plan".
    if (doc.title.empty() && view.GetMapDocument() != nullptr)
        doc.title = Bytes(PathWithoutExtension(view.GetMapDocument()->GetPathName()));
    CGroup* pPage = view.GetMapPageGroup();
    if (pPage == nullptr)
        return doc;
    for (int n = 0; n < pPage->GetMemberCount(); ++n) {
        CPaint* pMember = pPage->GetMember(n);
        if (pMember == nullptr || !pMember->IsRole1())
            continue;
        std::vector<COutlineEntry> entries;
        AddEntries(view, pMember, entries);
        // A theme whose tree could not be built adds no map, so each element of doc.maps has at
        // least one entry.
        if (!entries.empty())
            doc.maps.push_back(std::move(entries));
    }
    return doc;
}

BOOL RunOutlineOptions(COutlineOptions& options, BYTE nFormat, CWnd* pParent)
{
    // The format is stored before the prompt and stays stored after a cancel. The other options
    // change only on OK.
    options.m_nLastFormat = nFormat;
    COutlinePrompt prompt(pParent);
    prompt.m_nTarget = options.m_nLastFormat;
    prompt.m_bUseIndents = options.m_bUseIndents;
    prompt.m_chIndent = static_cast<char>(options.m_chIndent);
    prompt.m_bHyperlinks = options.m_bLinks;
    prompt.m_bTextNotes = options.m_bNotes;
    prompt.m_bNumbering = options.m_bNumbers;
    prompt.m_bFormatting = options.m_bFormatting;
    if (prompt.DoModal() != IDOK)
        return FALSE;
    options.m_bUseIndents = prompt.m_bUseIndents;
    // Whatever the prompt returns, the stored character is a space (32) or a tab (9): anything but
    // a space becomes a tab.
    options.m_chIndent = prompt.m_chIndent == ' ' ? 32 : 9;
    options.m_bLinks = prompt.m_bHyperlinks;
    options.m_bNotes = prompt.m_bTextNotes;
    options.m_bNumbers = prompt.m_bNumbering;
    options.m_bFormatting = prompt.m_bFormatting;
    return TRUE;
}

BOOL ExportOutline(CMapViewRole& view, const CString& strPath, BYTE nFormat, COutlineOptions& options,
                   CWnd* pParent)
{
    // FALSE has two meanings for the caller: a cancelled prompt, without a message and before
    // anything is collected, or a failed write, which has been reported below.
    if (!RunOutlineOptions(options, nFormat, pParent))
        return FALSE;
    const COutlineDocument doc = CollectOutlineMaps(view);
    CViewContext* pContext = view.GetMapContext();
    // The formatter keeps collected fonts and colours, so each export makes a new one.
    CTextBlockFormatter formatter(pContext != nullptr ? pContext->GetDrawing() : nullptr);
    std::string bytes;
    if (nFormat == kOutlineHtml)
        bytes = FormatOutlineHtml(doc, options, &formatter);
    else if (nFormat == kOutlineRtf)
        bytes = FormatOutlineRtf(doc, options, &formatter, CurrentOutlineTime());
    else
        bytes = FormatOutlineText(doc, options);
    if (!WriteOutlineFile(strPath, bytes)) {
        AfxMessageBox(IDS_OUTLINE_CANNOT_OPEN, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BYTE OutlineFormatOfPath(const CString& strPath)
{
    const CString ext = ExtensionOf(strPath);
    if (ext == "HTML" || ext == "HTM")
        return kOutlineHtml;
    if (ext == "RTF")
        return kOutlineRtf;
    // Any other extension, or none, is written as text. IsOutlineOpenedAfterExport is stricter:
    // "plan.md" is written as text but not opened.
    return kOutlineText;
}

BOOL IsOutlineOpenedAfterExport(const CString& strPath)
{
    const CString ext = ExtensionOf(strPath);
    return ext == "TXT" || ext == "HTM" || ext == "HTML" || ext == "RTF" ? TRUE : FALSE;
}
