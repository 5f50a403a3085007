// Random maps made as a user makes them (central themes and branches by Add
// Branch with their texts typed, symbols, boxes, text-only boxes, glued
// connectors by Connect, groups by Group, pictures, hyperlinks, notes and
// further pages), saved as a native file and opened again, and exported as
// an exchange file and imported: every page, shape, cell, text run and link
// comes back, and the reopened native file saves to the same bytes. Each
// seed is a repeatable case; KESTRAV_MAP_TRIP_SEEDS=n runs n seeds instead
// of the fixed list, KESTRAV_MAP_TRIP_SEED=s the one seed s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/Gdi.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/xml/import/DocCompare.h"
#include "tests/xml/import/RoundTripFixture.h"
#include "view/VelmoraView.h"

namespace xmlimport {
namespace {

// The seeds run by default: a few seconds under the sanitizers.
constexpr unsigned kMapTripSeeds[] = {1, 2, 3, 4};
constexpr int kMapTripSteps = 16;

std::vector<unsigned> MapTripSeeds()
{
    if (const char* pszSeed = std::getenv("KESTRAV_MAP_TRIP_SEED"))
        return {static_cast<unsigned>(std::strtoul(pszSeed, nullptr, 10))};
    std::vector<unsigned> seeds(std::begin(kMapTripSeeds), std::end(kMapTripSeeds));
    if (const char* pszCount = std::getenv("KESTRAV_MAP_TRIP_SEEDS")) {
        const int nCount = std::atoi(pszCount);
        seeds.clear();
        for (int i = 0; i < nCount; ++i)
            seeds.push_back(1000u + static_cast<unsigned>(i));
    }
    return seeds;
}

// A difference the trip is known to make and that is not mended here, each
// with the reason. Every exclusion is narrow: it names the kind of shape and
// the fields, so that anything else still fails.
struct KnownLoss {
    const char* pszWhy;
    bool bNative;    // applies to the native file
    bool bExchange;  // applies to the exchange file
    bool (*matches)(CPaint& shape, const std::string& field, const std::string& left);
};

const KnownLoss kKnownLosses[] = {
    // The exchange format writes a group without members as an empty
    // element (its cells are not written), so the empty symbol group that
    // central themes and branches carry comes back with default cells.
    {"exchange: cells of a group without members", false, true,
     [](CPaint& shape, const std::string&, const std::string&) {
         return shape.GetType() == SHAPE_GROUP && shape.GetMemberCount() == 0;
     }},
    // The exchange format writes no text element for an empty text, so the
    // text format of a shape without text (a connector's centred label
    // format) comes back as the reader's default.
    {"exchange: text format of a shape without text", false, true,
     [](CPaint& shape, const std::string& field, const std::string&) {
         return field.rfind("text", 0) == 0 && shape.GetText().IsEmpty();
     }},
};

// The differences ("where: field: left | right", one a line) without the
// known losses.
std::string Unexplained(CVelmoraDoc& doc, const std::string& differences, bool bNative)
{
    std::string kept;
    size_t nStart = 0;
    while (nStart < differences.size()) {
        size_t nEnd = differences.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = differences.size();
        const std::string line = differences.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        // The shape is the last "(id n)" of the place, on its page.
        const size_t nColon = line.find(": ");
        const std::string place = line.substr(0, nColon);
        const size_t nId = place.rfind("(id ");
        CPaint* pShape = nullptr;
        if (nId != std::string::npos && place.rfind("page ", 0) == 0) {
            const int nPage = std::atoi(place.c_str() + 5) - 1;
            if (nPage >= 0 && nPage < doc.GetDrawing()->GetPageCount())
                pShape = doc.GetDrawing()->GetPage(nPage)->GetRootGroup()->FindByID(
                    std::atoi(place.c_str() + nId + 4));
        }
        // The field: the rest of the place after the shape, then the name.
        std::string field = place.substr(place.find(')', nId == std::string::npos ? 0 : nId) + 1);
        if (field.rfind(" / ", 0) == 0)
            field = field.substr(3);
        const std::string rest = nColon == std::string::npos ? "" : line.substr(nColon + 2);
        const std::string name = rest.substr(0, rest.find(": "));
        if (field.empty())
            field = name;
        const size_t nValues = rest.find(": ");
        const std::string left =
            nValues == std::string::npos ? "" : rest.substr(nValues + 2, rest.find(" | ") - nValues - 2);
        bool bKnown = false;
        for (const KnownLoss& loss : kKnownLosses) {
            if (pShape != nullptr && (bNative ? loss.bNative : loss.bExchange)
                && loss.matches(*pShape, field, left))
                bKnown = true;
        }
        if (!bKnown)
            kept += line + "\n";
    }
    return kept;
}

class RandomMapTrip : public RoundTripTest {
protected:
    CVelmoraView* View()
    {
        POSITION pos = m_pDoc->GetFirstViewPosition();
        return pos != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetNextView(pos)) : nullptr;
    }
    void Pump() { m_driver.RunUntilIdle(); }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // Ends the edit the view opens on a new branch, typing its text first.
    void TypeAndEnd(const std::string& text)
    {
        if (!View()->IsEditingText())
            return;
        m_driver.TypeText(text.c_str());
        Pump();
        View()->EndTextEdit(TRUE);
        Pump();
    }
    CGroup* Root(int nPage) { return m_pDoc->GetDrawing()->GetPage(nPage)->GetRootGroup(); }
    CViewContext* ContextOf(int nPage)
    {
        CGroup* pRoot = Root(nPage);
        if (CViewContext* pContext = pRoot->GetViewContext())
            return pContext;
        m_contexts.push_back(std::make_unique<CViewContext>());
        CViewContext* pContext = m_contexts.back().get();
        pContext->SetDocument(m_pDoc->GetDrawing());
        pContext->SetPage(m_pDoc->GetDrawing()->GetPage(nPage));
        pRoot->SetViewContext(pContext);
        return pContext;
    }
    // Puts the shape on top of the page as the program's placing does.
    template <class T>
    T* Put(std::unique_ptr<T> pShape, int nPage)
    {
        CGroup* pRoot = Root(nPage);
        CViewContext* pContext = ContextOf(nPage);
        T* pRaw = pShape.get();
        pRaw->SetParent(pRoot);
        pRaw->SetViewContext(pContext);
        pRaw->SetParentTransform(pRoot->GetLocalToPageTransform());
        pRaw->AllocateID();
        pRoot->AddChild(std::move(pShape));
        pRoot->Recalculate(pContext, nullptr);
        return pRaw;
    }
    static void Frame(CPaint& shape, double x, double y, double w, double h)
    {
        CTransformCells* t = shape.GetTransformCells();
        t->Width.SetValue(w);
        t->Height.SetValue(h);
        t->PinX.SetValue(x);
        t->PinY.SetValue(y);
        t->LocPinX.SetValue(w / 2);
        t->LocPinY.SetValue(h / 2);
        shape.UpdateLocPinCache();
    }
    // A rectangle with a connection point in the middle of each side.
    CShape* AddBox(std::mt19937& random, int nPage, bool bOutline)
    {
        auto pBox = std::make_unique<CShape>();
        const double w = 100.0 + static_cast<double>(random() % 200);
        const double h = 50.0 + static_cast<double>(random() % 100);
        Frame(*pBox, 200.0 + static_cast<double>(random() % 1600),
              200.0 + static_cast<double>(random() % 2500), w, h);
        if (bOutline) {
            CloseSection(*AddPolyline(*pBox, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}));
            for (const CDPoint& p :
                 {CDPoint(0, h / 2), CDPoint(w / 2, h), CDPoint(w, h / 2), CDPoint(w / 2, 0)}) {
                auto pPoint = std::make_unique<CCellPoint>();
                pPoint->X.SetValue(p.x);
                pPoint->Y.SetValue(p.y);
                pBox->GetConnections().push_back(std::move(pPoint));
            }
        }
        CShape* pRaw = Put(std::move(pBox), nPage);
        pRaw->GetTextBlock(0)->SetText(bOutline ? "box" : "only text", nullptr);
        return pRaw;
    }
    // Members of the page's root of the given kind (any kind: -1).
    std::vector<CPaint*> Members(int nPage, int nType)
    {
        std::vector<CPaint*> found;
        CGroup* pRoot = Root(nPage);
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            if (nType < 0 || pRoot->GetMember(i)->GetType() == nType)
                found.push_back(pRoot->GetMember(i));
        return found;
    }
    static CPaint* Pick(std::mt19937& random, const std::vector<CPaint*>& shapes)
    {
        if (shapes.empty())
            return nullptr;
        return shapes[std::uniform_int_distribution<size_t>(0, shapes.size() - 1)(random)];
    }
    std::vector<CPaint*> MapObjects()
    {
        std::vector<CPaint*> found;
        for (CPaint* pShape : Members(0, -1))
            if (pShape->GetRole() != 0)
                found.push_back(pShape);
        return found;
    }
    void SelectOnly(std::initializer_list<CPaint*> shapes)
    {
        View()->DeselectAll(-1);
        for (CPaint* pShape : shapes)
            View()->SelectShape(pShape, TRUE);
        Pump();
    }

    // One step of the map's making; its name for the failure message.
    std::string Step(std::mt19937& random, int& nPages)
    {
        const int nPage = static_cast<int>(random() % static_cast<unsigned>(nPages));
        switch (random() % 11) {
        case 0:
        case 1: {
            // A branch below a map object, or a new central theme.
            CPaint* pParent = Pick(random, MapObjects());
            View()->DeselectAll(-1);
            if (pParent != nullptr)
                View()->SelectShape(pParent, FALSE);
            Command(ID_ADD_BRANCH);
            TypeAndEnd("Topic " + std::to_string(random() % 100));
            return "branch";
        }
        case 2:
            AddBox(random, nPage, true);
            return "box";
        case 3:
            AddBox(random, nPage, false);
            return "text box";
        case 4: {
            CShape* pFrom = AddBox(random, 0, true);
            CShape* pTo = AddBox(random, 0, true);
            SelectOnly({pFrom, pTo});
            Command(ID_CONNECT_FIGURES);
            return "connector";
        }
        case 5: {
            CShape* pOne = AddBox(random, 0, true);
            CShape* pTwo = AddBox(random, 0, random() % 2 == 0);
            SelectOnly({pOne, pTwo});
            Command(ID_GROUP);
            return "group";
        }
        case 6: {
            const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                       0xFF123456, 0xFFFFFFFF, 0xFF000000};
            auto pPicture = std::make_unique<CRasterPicture>();
            pPicture->SetBitmapHandle(::CreateBitmap(3, 2, 1, 32, pixels), nullptr, 0, 0, FALSE);
            Frame(*pPicture, 300.0 + static_cast<double>(random() % 1000), 400.0, 90.0, 60.0);
            Put(std::move(pPicture), nPage);
            return "picture";
        }
        case 7: {
            CPaint* pShape = Pick(random, Members(nPage, -1));
            if (pShape == nullptr || pShape->GetType() == SHAPE_GUIDE)
                return "no link";
            // As the program links a shape: a branch or central theme keeps
            // its link with its text and its symbol, not in its own record.
            CString strAddress;
            strAddress.Format("https://example.org/%u", static_cast<unsigned>(random() % 1000));
            pShape->SetHyperlinkFromText(strAddress, LINK_INTERNET);
            return "link";
        }
        case 8: {
            CPaint* pShape = Pick(random, Members(nPage, -1));
            if (pShape == nullptr)
                return "no note";
            pShape->SetDesc(random() % 2 == 0 ? "a note" : "two\r\nlines");
            return "note";
        }
        case 9: {
            CPaint* pBranch = Pick(random, MapObjects());
            if (pBranch == nullptr)
                return "no symbol";
            SelectOnly({pBranch});
            View()->AddSymbolToSelection(1 + static_cast<int>(random() % 6));
            Pump();
            return "symbol";
        }
        default: {
            CPage* pPage = doctest::AddPage(*m_pDoc, "more");
            pPage->SetID(m_pDoc->GetDrawing()->NewPageID());
            ++nPages;
            return "page";
        }
        }
    }

    CVelmoraDoc* m_pDoc = nullptr;
    std::vector<std::unique_ptr<CViewContext>> m_contexts;
};

TEST_F(RandomMapTrip, EveryShapeComesBackFromBothFiles)
{
    for (const unsigned nSeed : MapTripSeeds()) {
        SCOPED_TRACE("seed " + std::to_string(nSeed) + " (KESTRAV_MAP_TRIP_SEED=n runs it alone)");
        m_pDoc = App().NewDocument();
        ASSERT_NE(m_pDoc, nullptr);
        ASSERT_NE(View(), nullptr);
        std::mt19937 random(nSeed);
        int nPages = m_pDoc->GetDrawing()->GetPageCount();
        std::string steps;
        for (int i = 0; i < kMapTripSteps; ++i)
            steps += Step(random, nPages) + " ";
        View()->DeselectAll(-1);
        SCOPED_TRACE("steps: " + steps);
        // Every page laid out once as the view shows it, so that what the
        // shapes keep of their layout (text extents, bounds) is current in
        // the map that is saved, as it is in the one read back.
        for (int i = m_pDoc->GetDrawing()->GetPageCount() - 1; i >= 0; --i) {
            View()->ShowPage(i);
            View()->Invalidate();
            View()->UpdateWindow();
            Pump();
        }

        // The native file, opened from a copy: the open dispatcher brings an
        // open document to the front instead of reading it again.
        const std::string saved = m_dir + "/map-" + std::to_string(nSeed) + ".tvd";
        const std::string copy = m_dir + "/copy-" + std::to_string(nSeed) + ".tvd";
        ASSERT_TRUE(m_pDoc->OnSaveDocument(saved.c_str()));
        const std::string bytes = testenv::ReadFile(saved);
        testenv::WriteFile(copy, bytes);
        auto* pReopened = dynamic_cast<CVelmoraDoc*>(App().OpenDocumentFile(copy.c_str()));
        Pump();
        ASSERT_NE(pReopened, nullptr);
        ASSERT_NE(pReopened, m_pDoc);
        EXPECT_EQ(Unexplained(*m_pDoc, AllDifferences(*m_pDoc, *pReopened), true), "") << "native file";
        // What a shape keeps of its last layout (text extents, bounds, the
        // places of route handles) is made again when the map is read, and
        // a shape's bounds take in the extent of its text only from the
        // second reading on; so the map is saved and read until a save
        // gives the bytes of the file it was read from. Every reading
        // still holds the map that was made.
        std::string previous = bytes;
        CVelmoraDoc* pLast = pReopened;
        bool bFixed = false;
        for (int nRound = 1; nRound <= 3 && !bFixed; ++nRound) {
            const std::string next =
                m_dir + "/round-" + std::to_string(nSeed) + "-" + std::to_string(nRound) + ".tvd";
            ASSERT_TRUE(pLast->OnSaveDocument(next.c_str()));
            const std::string nextBytes = testenv::ReadFile(next);
            bFixed = nextBytes == previous;
            if (!bFixed && nRound == 3)
                ADD_FAILURE() << "saving the reopened map still changes it: "
                              << testenv::FirstByteDifference(previous, nextBytes);
            previous = nextBytes;
            const std::string copyNext = next + ".copy.tvd";
            testenv::WriteFile(copyNext, nextBytes);
            pLast = dynamic_cast<CVelmoraDoc*>(App().OpenDocumentFile(copyNext.c_str()));
            Pump();
            ASSERT_NE(pLast, nullptr);
            EXPECT_EQ(Unexplained(*m_pDoc, AllDifferences(*m_pDoc, *pLast), true), "")
                << "native file, reading " << nRound + 1;
        }

        CVelmoraDoc* pImported = Trip(*m_pDoc);
        if (std::getenv("KESTRAV_MAP_TRIP_KEEP") != nullptr)
            testenv::WriteFile(std::string(std::getenv("KESTRAV_MAP_TRIP_KEEP")) + "/trip.tvx",
                               testenv::ReadFile(m_dir + "/trip.tvx"));
        ASSERT_NE(pImported, nullptr);
        EXPECT_EQ(Unexplained(*m_pDoc, AllDifferences(*m_pDoc, *pImported, m_palette), false), "")
            << "exchange file";
        m_contexts.clear();
        App().CloseAllDocuments(TRUE);
        Pump();
        m_pDoc = nullptr;
    }
}

}  // namespace
}  // namespace xmlimport
