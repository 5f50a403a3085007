// The element names and where each may stand.
#include "xml/XmlTags.h"

#include <string>
#include <unordered_map>

namespace {

// Slot 0 stands for None; the rest come from the same list as the enum, so an id is its name's
// index. kXmlTagCount must match the list's length: a longer list does not compile, a shorter one
// leaves null names at the end.
constexpr const char* kNames[kXmlTagCount + 1] = {"",
#define KESTRAV_XML_TAG_NAME(name) #name,
                                                  KESTRAV_XML_TAGS(KESTRAV_XML_TAG_NAME)
#undef KESTRAV_XML_TAG_NAME
};

}  // namespace

const char* XmlTagName(XmlTag tag)
{
    const auto n = static_cast<int>(tag);
    return n >= 0 && n <= kXmlTagCount ? kNames[n] : "";
}

XmlTag XmlTagFromName(std::string_view name)
{
    // Built once, on the first call; the keys view the literals in kNames. Starting at 1 keeps ""
    // out, so an empty name gives None.
    static const std::unordered_map<std::string_view, XmlTag> byName = [] {
        std::unordered_map<std::string_view, XmlTag> map;
        for (int n = 1; n <= kXmlTagCount; ++n)
            map.emplace(kNames[n], static_cast<XmlTag>(n));
        return map;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? XmlTag::None : it->second;
}

XmlPlacement PlacementOf(XmlTag tag)
{
    switch (tag) {
    case XmlTag::TavolenDocument:
        return XmlPlacement::Root;
    case XmlTag::IndexDecoder:
        return XmlPlacement::Anywhere;
    case XmlTag::DocumentProperties:
        return XmlPlacement::Tolerated;
    // A newly added element lands here unless it gets its own case.
    default:
        return XmlPlacement::Checked;
    }
}
