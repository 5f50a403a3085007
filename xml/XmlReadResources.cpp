// The pictures' resources at the end of the document: one "ResData" per
// picture with its bytes as base64 in "Raster" or "EnhMetaFile".
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

// A resource's kind number is the place of its "Type" text in the list plus one: "RasterPicture"
// gives 1, "VectorPicture" 4. The comparison is exact, so another letter case counts as unknown. A
// missing or unknown type never reaches BeginResource.
void ResDataStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    constexpr std::string_view kKinds[] = {"RasterPicture", "VectorPictureMF", "VectorPicturePICT",
                                           "VectorPicture"};
    const char* pszType = attrs.Find("Type");
    for (int n = 0; pszType && n < 4; ++n) {
        if (kKinds[n] == pszType) {
            const char* pszId = attrs.Find("ID");
            reader.Builder().BeginResource(pszId ? std::optional<int>(ReadInt(pszId)) : std::nullopt, n + 1);
            return;
        }
    }
    CString strFormat;
    strFormat.LoadString(IDS_XML_INVALID_RESOURCE);
    CString text;
    text.Format(strFormat, pszType ? pszType : "(unknown)");
    reader.LogWarning(static_cast<const char*>(text));
    // Skipping the subtree keeps a "Raster" or "EnhMetaFile" inside from handing its bytes to a
    // builder that began no resource for them.
    reader.SkipSubtree();
}

// The element's text now goes to the payload buffer instead of CharData, until the end handler
// calls EndPayload.
void PayloadStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.BeginPayload();
}

// Text that is empty or not valid base64 gives no data, and then the builder is not called.
void RasterEnd(CXMLReader& reader, XmlTag)
{
    if (std::optional<std::vector<std::uint8_t>> data = reader.EndPayload())
        reader.Builder().SetRasterResource(std::move(*data));
    else
        reader.LogWarningById(IDS_XML_NO_BITMAP_DATA);
}

void EnhMetaFileEnd(CXMLReader& reader, XmlTag)
{
    if (std::optional<std::vector<std::uint8_t>> data = reader.EndPayload())
        reader.Builder().SetMetafileResource(std::move(*data));
}

}  // namespace

void RegisterResourceElements(CTagDictionary& tags)
{
    tags.Register(T::Resources, PlainStart, LeaveElement);
    tags.Register(T::ResData, ResDataStart, LeaveElement);
    tags.Register(T::Raster, PayloadStart, RasterEnd);
    tags.Register(T::EnhMetaFile, PayloadStart, EnhMetaFileEnd);
    tags.Register(T::PICT, PlainStart, LeaveElement);
    tags.Register(T::VectorObj, PlainStart, LeaveElement);
}
