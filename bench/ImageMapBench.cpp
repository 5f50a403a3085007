// The image map of an exported page: WriteImageMapArea on the root group of
// a generated map of N branches (laid out as a tree of depth up to 8 and
// fan-out up to 12), each a group with a topic box and a branch line. A
// topic is a filled and outlined rectangle, so its one polygon becomes its
// area. The topics carry every kind of link in turn (internet addresses,
// documents of the export with a named page, pages exported or not,
// programs with an argument) or only a braced name, some a note that needs
// escaping. The goal: 10,000 branches under 50 ms on one core, and four
// times as many in under 4.5 times that. A run whose area count is not the
// expected one, or whose answer does not say whether an area was written,
// reports an error; the counters give the areas and bytes written.
//
// The figures noted first (16 to 17 ms at 10,000 branches) timed the
// shape base's one box a topic, from before path shapes wrote their own
// polygons; a topic without an outline then wrote nothing. With the
// outlines (Release, CPU time, median of 5 in one run, on a machine loaded
// with 21 to 23 runnable jobs on 8 cores): 10,000 branches 60 ms (9,429
// areas, 1.1 MB), 40,000 branches 216 ms (3.6 times). Callgrind counts 135
// million instructions a page of 10,000 branches and 535 million at 40,000
// (4.0 times): the formatting of each point ("%d,%d" through
// CString::Format) and the link attributes take most of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "bench/BenchPathPage.h"
#include "engine/shapes/HtmlExportContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

class CImageMapPage : public CBenchPage {
public:
    explicit CImageMapPage(int nBranches)
    {
        // Three pages with the ids 0, 1 and 2; pages 0 and 2 are exported.
        m_pPage->SetID(0);
        for (int32_t nID = 1; nID <= 2; nID++) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            pPage->SetID(nID);
            m_Drawing.AddPage(std::move(pPage));
        }
        m_Export.bLinkedDocuments = true;
        m_Export.documents = {{"C:\\maps\\main.tvd", {"One", "Two", "Three"}},
                              {"C:\\maps\\linked.tvd", {"Intro", "Budget"}}};
        m_Export.pages = {0, 2};
        m_Export.firstDocumentPages = {0, 2};

        // The tree, breadth first: branch 0 is its root, and each branch
        // lies right of its parent, its siblings spread above and below.
        std::vector<CDPoint> places{CDPoint(0.0, 0.0)};
        places.reserve(static_cast<size_t>(nBranches));
        const auto fanOut = [](size_t q) { return 1 + static_cast<int>((q * 7 + 3) % kMapMaxFanOut); };
        for (const CMapTreeNode& node : MakeMapTree(nBranches - 1, kMapMaxDepth, fanOut)) {
            const CDPoint parent = places[static_cast<size_t>(node.nParent + 1)];
            places.emplace_back(parent.x + 150.0, parent.y + 60.0 * (node.nChild - node.nChildren / 2));
        }

        CGroup* pRoot = GetRoot();
        for (int i = 0; i < nBranches; i++) {
            const CDPoint& place = places[static_cast<size_t>(i)];
            auto pBranch = std::make_unique<CGroup>();
            CGroup* pGroup = pBranch.get();
            Place(pGroup, 140, 50, place.x, place.y);
            pGroup->SetRole(ROLE_SUB_CURVED);
            Add(pRoot, std::move(pBranch));
            auto pLine = std::make_unique<CBenchLine>();
            Place(pLine.get(), 20, 1, 0, 25);
            Add(pGroup, std::move(pLine));
            auto pTopic = std::make_unique<CShape>();
            CShape* pTopicRaw = pTopic.get();
            Place(pTopicRaw, 120, 40, 80, 25);
            Add(pGroup, std::move(pTopic));
            // A filled and outlined box: its one polygon is the topic's area.
            benchpath::BuildOutline(pTopicRaw, benchpath::kRect, 120, 40);
            pTopicRaw->GetLineFormat()->LinePattern = 1;
            pTopicRaw->GetFillRecord()->FillPattern = 1;
            benchpath::FinishShape(pTopicRaw);
            if (GiveLink(pTopicRaw, i))
                m_nExpectedAreas++;
        }
    }

    int Write(CString& strOut)
    {
        return GetRoot()->WriteImageMapArea(strOut, "map", "", m_Export, CDPoint(-500.0, -20000.0),
                                            CDPoint(0.5, 0.5));
    }
    int GetExpectedAreas() const { return m_nExpectedAreas; }

private:
    // Topic i's link, name and note; whether it writes an area.
    static bool GiveLink(CShape* pTopic, int i)
    {
        const std::string n = std::to_string(i);
        if (i % 7 == 0)
            pTopic->SetDesc(("R&D note \"" + n + "\"").c_str());
        auto pLink = std::make_unique<CHyperlink>();
        bool bArea = i % 7 == 0;
        switch (i % 5) {
        case 0:
            pLink->m_nLinkType = LINK_INTERNET;
            pLink->m_strAddress = ("www.example.org/topic?id=" + n + "&view=1").c_str();
            bArea = true;
            break;
        case 1:
            pLink->m_nLinkType = LINK_DOCUMENT;
            pLink->m_strAddress = "D:\\old\\linked.TVD";
            pLink->m_bHasTargetPage = 1;
            pLink->m_strTargetPage = "Budget";
            bArea = true;
            break;
        case 2:
            // Pages 0 and 2 are exported, page 1 is not.
            pLink->m_nLinkType = LINK_PAGE;
            pLink->m_nPage = i % 3;
            bArea = bArea || i % 3 != 1;
            break;
        case 3:
            pLink->m_nLinkType = LINK_FILE;
            pLink->m_strAddress = ("\"C:\\Tools\\view.exe\" \"D:\\docs\\n" + n + ".txt\"").c_str();
            bArea = true;
            break;
        default:
            pLink.reset();
            pTopic->SetName(("Topic {" + n + "}").c_str());
            bArea = true;
            break;
        }
        pTopic->ReplaceHyperlink(std::move(pLink));
        return bArea;
    }

    CHtmlExportContext m_Export;
    int m_nExpectedAreas = 0;
};

int CountLines(const CString& strText)
{
    int nLines = 0;
    for (int at = strText.Find("\r\n"); at >= 0; at = strText.Find("\r\n", at + 2))
        nLines++;
    return nLines;
}

void BM_WriteImageMapArea(benchmark::State& state)
{
    CImageMapPage page(static_cast<int>(state.range(0)));
    int nAreas = 0;
    size_t nBytes = 0;
    for (auto _ : state) {
        CString strAreas;
        const int nAnswer = page.Write(strAreas);
        state.PauseTiming();
        nAreas = CountLines(strAreas);
        nBytes = static_cast<size_t>(strAreas.GetLength());
        if (nAreas != page.GetExpectedAreas() || nAnswer != (nAreas > 0 ? 1 : 0)) {
            state.SkipWithError("the image map does not have an area for each linked or titled topic");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["areas"] = nAreas;
    state.counters["bytes"] = static_cast<double>(nBytes);
}
BENCHMARK(BM_WriteImageMapArea)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
