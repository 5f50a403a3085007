// The tables after the pages (colours, fonts, hyperlinks) and the pictures'
// resources.
#include "document/Drawing.h"
#include "engine/render/BitmapUtil.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "xml/XmlArch.h"
#include "xml/XmlNumbers.h"
#include "xml/XmlOutput.h"
#include "xml/XmlText.h"

// Appends the used palette colours, the font faces, the hyperlinks and then the picture resources
// to the output as XML. Both methods only read collections that the archive object already holds,
// so those must be complete before the calls. Colours keep their palette index as their number,
// while fonts, links and pictures are numbered from 1 by their place in the collection, so
// reordering a collection renumbers its entries.
void CXMLArch::WriteTables()
{
    OpenStart("ColorPalette");
    CloseStart();
    // Skipped colours leave gaps in IX: with only 0 and 5 used, the entries are 0 and 5, not 0 and
    // 1.
    for (int i = 0; i < 256; ++i) {
        if (!m_UsedColors[static_cast<std::size_t>(i)])
            continue;
        ValueStart("ColorEntry");
        AttributeInt("IX", i);
        *m_pOut += '>';
        xmlform::AppendRgb(*m_pOut, m_pDrawing->GetPaletteColor(i));
        ValueEnd("ColorEntry");
    }
    EndContainer("ColorPalette");

    OpenStart("Fonts");
    CloseStart();
    int nIndex = 0;
    for (const CString& strFace : m_Faces) {
        ValueStart("FontEntry");
        // Incrementing first makes the first face 1, which matches the import, where a Font cell
        // is read as its number minus one.
        AttributeInt("IX", ++nIndex);
        *m_pOut += '>';
        ToXmlTextAppend(*m_pOut, strFace);
        ValueEnd("FontEntry");
    }
    EndContainer("Fonts");

    OpenStart("HyperLinks");
    CloseStart();
    nIndex = 0;
    for (const HyperlinkEntry& entry : m_Hyperlinks) {
        // The view compares characters, not pointers. A page link becomes an empty element with a
        // PageID; other links carry their address as content.
        const bool bPage = std::string_view(entry.pszType) == "LinkToPageObj";
        if (bPage)
            ValueStart("HyperlinkEntry");
        else
            OpenStart("HyperlinkEntry");
        AttributeInt("IX", ++nIndex);
        Attribute("LinkType", entry.pszType);
        if (bPage)
            AttributeInt("PageID", entry.nPageID);
        // What the link type alone cannot say: a link to a map (not to any
        // file), autoparsing switched off, the page a link opens at.
        if (const CHyperlink* pLink = entry.pRecord) {
            if (pLink->m_nLinkType == LINK_DOCUMENT)
                Attribute("Document", "TRUE");
            if (pLink->m_bUrlAutoParse == 0)
                Attribute("AutoParse", "FALSE");
            // The flag alone is not enough: an empty target page writes no attribute.
            if (pLink->m_bHasTargetPage != 0 && !pLink->m_strTargetPage.IsEmpty())
                AttributeText("TargetPage", pLink->m_strTargetPage);
        }
        if (bPage) {
            *m_pOut += "/>\r\n";
        } else {
            CloseStart();
            ContentLine(ToXmlText(entry.strAddress));
            EndContainer("HyperlinkEntry");
        }
    }
    EndContainer("HyperLinks");
}

void CXMLArch::WriteResources()
{
    // Without pictures the whole element is left out, whereas the tables above are written even
    // when empty.
    if (m_Pictures.empty())
        return;
    OpenStart("Resources");
    CloseStart();
    int nID = 0;
    for (CPaint* pPicture : m_Pictures) {
        // Whatever is not a raster is cast to CVectorPictureMF below, so the list may hold only
        // these two kinds.
        const bool bRaster = pPicture->GetType() == SHAPE_RASTER;
        OpenStart("ResData");
        AttributeInt("ID", ++nID);
        Attribute("Type", bRaster ? "RasterPicture" : "VectorPictureMF");
        CloseStart();
        if (bRaster) {
            const auto* pRaster = static_cast<const CRasterPicture*>(pPicture);
            OpenStart("Raster");
            Attribute("Format", "DIB");
            CloseStart();
            // The DIB block belongs to this code and is freed below. If none is made, the Raster
            // element stays empty but the picture keeps its ID, so later numbers do not shift.
            if (HGLOBAL hDib = BitmapToDIB(pRaster->GetBitmap(), pRaster->GetPalette())) {
                const auto* pBytes = static_cast<const uint8_t*>(GlobalLock(hDib));
                if (pBytes != nullptr)
                    WriteBase64(pBytes, GlobalSize(hDib));
                GlobalUnlock(hDib);
                GlobalFree(hDib);
            }
            EndContainer("Raster");
        } else {
            const auto* pMetafile = static_cast<const CVectorPictureMF*>(pPicture);
            OpenStart("EnhMetaFile");
            CloseStart();
            if (HENHMETAFILE hMeta = pMetafile->GetMetafile()) {
                // The call without a buffer returns the size needed; the bytes are written only if
                // the second call copies exactly that many.
                const UINT nSize = GetEnhMetaFileBits(hMeta, 0, nullptr);
                std::vector<uint8_t> bytes(nSize);
                if (nSize > 0 && GetEnhMetaFileBits(hMeta, nSize, bytes.data()) == nSize)
                    WriteBase64(bytes.data(), bytes.size());
            }
            EndContainer("EnhMetaFile");
        }
        EndContainer("ResData");
        m_pOutput->Written();
    }
    EndContainer("Resources");
}
