// Fuzz target: the outline reader. The input is an outline file's bytes: cut
// into maps at the marker, each map cut into items, their levels taken from
// the blanks and their text, note and link parsed; each map also becomes the
// import's tree of shapes (plain shapes for masters), one node per item; the
// items then make an outline that the three writers write and the text
// reader reads back. The same bytes also become the brainstorm idea
// tree's topics, which write and read back to themselves.
// Whatever the bytes, this must end without a crash, a leak or undefined
// behaviour, in time linear in the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/IdeaOutline.h"
#include "maps/OutlineImport.h"
#include "maps/OutlineItems.h"
#include "maps/OutlineWriter.h"

namespace {

void FixProcessState()
{
    static const bool fixed = [] {
        setenv("KESTRAV_CODEPAGE", "1252", 1);
        return true;
    }();
    (void)fixed;
}

// The import's tree of one map: a node per item, each holding a shape no
// page took.
void BuildTree(std::string_view map, std::size_t nItems)
{
    static const CShape theme, main, sub;
    COutlineMasters masters;
    masters.pTheme = &theme;
    masters.pMain = &main;
    masters.pSub = &sub;
    std::vector<CPaint*> branches;
    std::unique_ptr<CShapeTree> pTree = BuildOutlineTree(map, masters, branches);
    if (nItems > 0 && branches.size() != nItems - 1)
        std::abort();
    delete pTree->GetRoot().GetShape();
    for (CPaint* pShape : branches)
        delete pShape;
}

// The idea tree's half: each topic at most one deeper than the one before
// it, and the written outline reads back to the same topics.
void CheckIdeaTopics(std::string_view bytes)
{
    const std::vector<CIdeaTopic> topics = ReadIdeaOutline(bytes);
    int nPrevious = -1;
    for (const CIdeaTopic& topic : topics) {
        if (topic.nDepth < 0 || topic.nDepth > nPrevious + 1 || (nPrevious < 0 && topic.nDepth != 0))
            std::abort();
        nPrevious = topic.nDepth;
    }
    const std::vector<CIdeaTopic> again = ReadIdeaOutline(FormatIdeaOutline(topics));
    if (again.size() != topics.size())
        std::abort();
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (again[i].nDepth != topics[i].nDepth)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FixProcessState();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckIdeaTopics(bytes);
    COutlineDocument doc;
    doc.title = "t";
    for (const std::string& map : SplitTextAtMarker(bytes, kOutlineNewMap)) {
        COutlineLevels levels;
        std::vector<COutlineEntry> entries;
        int last = 0;
        for (const COutlineItemRange& r : CutOutlineItems(map)) {
            if (r.begin > r.end || r.end > map.size())
                std::abort();
            const COutlineItemParts parts =
                ParseOutlineItem(std::string_view(map).substr(r.begin, r.end - r.begin));
            COutlineEntry e;
            e.nLevel = entries.empty() ? 0 : levels.GetOutlineLevel(r.nBlanks);
            if (e.nLevel > last + 1)
                std::abort();  // a deeper line opens one level only
            last = e.nLevel;
            e.text = parts.text;
            e.note = parts.note;
            e.link = parts.link;
            e.href = parts.link;
            entries.push_back(std::move(e));
        }
        BuildTree(map, entries.size());
        doc.maps.push_back(std::move(entries));
    }
    COutlineOptions options;
    options.m_bNumbers = size % 2;
    const std::string text = FormatOutlineText(doc, options);
    (void)CutOutlineItems(UnifyLineEnds(text));
    (void)FormatOutlineHtml(doc, options, nullptr);
    (void)FormatOutlineRtf(doc, options, nullptr, COutlineTime{});
    return 0;
}
