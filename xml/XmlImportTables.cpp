// The document's tables as the import reads them: the palette and the
// colours that refer to it, the layers, and the Fonts and HyperLinks tables
// whose entries runs and shapes name by number until the document ends.
#include <memory>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "engine/cells/TypedCells.h"
#include "engine/shapes/Hyperlink.h"
#include "xml/XmlColorText.h"
#include "xml/XmlImportBuilder.h"

namespace {

// The largest hyperlink table a file may ask for.
constexpr int kMaxLinkEntries = 65535;

// The form of a colour value (its top four bits) without the transparency
// mark: the program's colours have no transparency, the colour stays.
std::uint32_t ColourForm(std::uint32_t colour)
{
    return (colour & ~kXmlTransparent) >> 28;
}

}  // namespace

void CXMLImportBuilder::SetPaletteEntry(int nIndex, std::uint32_t colour)
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr || nIndex < 0 || nIndex >= CDrawing::kPaletteSize)
        return;
    pDrawing->GetPalette()[nIndex] = colour & 0x00FFFFFF;
}

void CXMLImportBuilder::SetColor(int nColour, BYTE* pTarget, BYTE nDefault)
{
    if (pTarget == nullptr)
        return;
    const auto colour = static_cast<std::uint32_t>(nColour);
    switch (ColourForm(colour)) {
    case 0:
        // Matched to the palette once the whole palette is read.
        *pTarget = nDefault;
        m_st.colorRefs.push_back(
            {colour & 0x00FFFFFF, pTarget, m_st.nSection == kXmlSectionShapes ? m_st.pShape : nullptr});
        break;
    case 1:
        *pTarget = nDefault;
        break;
    case 2:
        *pTarget = static_cast<BYTE>(colour & 0xFF);
        break;
    default:
        break;
    }
}

void CXMLImportBuilder::BeginFontTable()
{
    m_st.bFontTable = true;
    m_st.bInTable = true;
}

void CXMLImportBuilder::AddFontEntry(int /*nIndex*/, const CString& strFace)
{
    // Entry n is the n-th face read, whatever its IX says: the writer
    // numbers them in order.
    m_st.bFontTable = true;
    m_st.fontTable.push_back(strFace);
}

void CXMLImportBuilder::BeginHyperlinkTable()
{
    m_st.bLinkTable = true;
    m_st.bInTable = true;
}

void CXMLImportBuilder::AddHyperlinkEntry(const HyperlinkEntry& entry)
{
    m_st.bLinkTable = true;
    auto& table = m_st.linkTable;
    const int nIndex = entry.index.value_or(static_cast<int>(table.size()));
    if (nIndex < 0 || nIndex >= kMaxLinkEntries)
        return;
    if (static_cast<int>(table.size()) <= nIndex)
        table.resize(static_cast<std::size_t>(nIndex) + 1);
    auto& pLink = table[static_cast<std::size_t>(nIndex)];
    if (pLink == nullptr)
        pLink = std::make_unique<CHyperlink>();
    // The file's kinds 1 (file), 2 (URL), 3 (page) are the link types 2, 3
    // and 4; a file that is a map of this program says so apart.
    const int nKind = entry.kind.value_or(0) + 1;
    if (nKind >= LINK_FILE && nKind <= LINK_PAGE)
        pLink->m_nLinkType = nKind == LINK_FILE && entry.bDocument ? LINK_DOCUMENT : nKind;
    else
        pLink->m_nLinkType = LINK_NONE;
    // A page link holds the file's page ID until the pages are known.
    pLink->m_nPage = pLink->m_nLinkType == LINK_PAGE ? entry.page.value_or(-1) : -1;
    if (!entry.strAddress.IsEmpty())
        pLink->m_strAddress = entry.strAddress;
    pLink->m_bUrlAutoParse = entry.bAutoParse ? 1 : 0;
    if (entry.targetPage) {
        pLink->m_bHasTargetPage = 1;
        pLink->m_strTargetPage = *entry.targetPage;
    }
}

void CXMLImportBuilder::EndTable()
{
    m_st.bInTable = false;
    m_st.bTablesDone = true;
}

void CXMLImportBuilder::BeginLayer(int nLayer, int nLocked, int nVisible)
{
    m_st.nLayer = nLayer - 1;
    CDrawing* pDrawing = GetDrawing();
    CLayer* pLayer = pDrawing != nullptr ? pDrawing->GetLayer(m_st.nLayer) : nullptr;
    if (pLayer == nullptr)
        return;
    pLayer->Locked = static_cast<BYTE>(nLocked != 0);
    pLayer->Visible = static_cast<BYTE>(nVisible != 0);
}

void CXMLImportBuilder::SetLayerColor(int nColour)
{
    CDrawing* pDrawing = GetDrawing();
    CLayer* pLayer = pDrawing != nullptr ? pDrawing->GetLayer(m_st.nLayer) : nullptr;
    if (pLayer == nullptr)
        return;
    // A layer holds a colour, not a palette index: an RGB value is taken
    // as it is, an entry of the palette once the palette is read.
    const auto colour = static_cast<std::uint32_t>(nColour);
    switch (ColourForm(colour)) {
    case 0:
        pLayer->Color = colour & 0x00FFFFFF;
        break;
    case 1:
        m_st.layerColors.push_back({m_st.nLayer, 0});
        break;
    case 2:
        m_st.layerColors.push_back({m_st.nLayer, static_cast<int>(colour & 0xFF)});
        break;
    default:
        break;
    }
}

void CXMLImportBuilder::SetLayerColored(int nColored)
{
    CDrawing* pDrawing = GetDrawing();
    if (CLayer* pLayer = pDrawing != nullptr ? pDrawing->GetLayer(m_st.nLayer) : nullptr)
        pLayer->Colored = static_cast<BYTE>(nColored != 0);
}

void CXMLImportBuilder::SetLayerName(const CString& strName)
{
    CDrawing* pDrawing = GetDrawing();
    if (CLayer* pLayer = pDrawing != nullptr ? pDrawing->GetLayer(m_st.nLayer) : nullptr)
        pLayer->LayerName = strName;
}
