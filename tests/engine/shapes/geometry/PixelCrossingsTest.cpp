// The interior test without regions must answer, pixel for pixel, what a
// polygon region with the even-odd rule answers, and for several polygons
// what their regions combined by exclusive or answer: random polygons
// (crossing themselves, with level and upright edges, points repeated),
// every pixel of their box and a margin around it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/shapes/geometry/PixelCrossings.h"
#include "platform/gdi/Gdi.h"

namespace {

struct Polygon {
    std::vector<POINT> points;
};

Polygon RandomPolygon(std::mt19937& rng, int nPoints, int nSpan)
{
    std::uniform_int_distribution<int> coord(0, nSpan);
    std::uniform_int_distribution<int> choice(0, 5);
    Polygon poly;
    for (int i = 0; i < nPoints; ++i) {
        POINT p{coord(rng), coord(rng)};
        // Level and upright edges and repeated points, which scan
        // conversion treats apart.
        if (!poly.points.empty() && choice(rng) == 0)
            p.y = poly.points.back().y;
        else if (!poly.points.empty() && choice(rng) == 1)
            p.x = poly.points.back().x;
        else if (!poly.points.empty() && choice(rng) == 2)
            p = poly.points.back();
        poly.points.push_back(p);
    }
    return poly;
}

struct SetCase {
    const char* name;
    int nPolygons;
    int nPoints;
    int nSpan;
};

const SetCase kSetCases[] = {
    {"one triangle", 1, 3, 12},
    {"one star crossing itself", 1, 7, 20},
    {"two polygons, one hole each", 2, 5, 16},
    {"three polygons of many points", 3, 12, 24},
    {"a polygon of two points crosses nothing", 1, 2, 10},
};

class PixelCrossingsTable : public ::testing::TestWithParam<SetCase> {};

TEST_P(PixelCrossingsTable, AnswersAsTheExclusiveOrOfEvenOddRegions)
{
    const SetCase& c = GetParam();
    std::mt19937 rng(20261214u + static_cast<unsigned>(c.nPoints * 31 + c.nPolygons));
    for (int round = 0; round < 40; ++round) {
        std::vector<Polygon> polygons;
        HRGN hAll = CreateRectRgn(0, 0, 0, 0);
        for (int n = 0; n < c.nPolygons; ++n) {
            polygons.push_back(RandomPolygon(rng, c.nPoints, c.nSpan));
            const Polygon& poly = polygons.back();
            // The region of fewer than three points is empty, as is the count.
            HRGN hPoly = poly.points.size() >= 3
                ? CreatePolygonRgn(poly.points.data(), static_cast<int>(poly.points.size()), ALTERNATE)
                : CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(hPoly, nullptr);
            CombineRgn(hAll, hAll, hPoly, RGN_XOR);
            DeleteObject(hPoly);
        }
        for (int y = -2; y <= c.nSpan + 2; ++y) {
            for (int x = -2; x <= c.nSpan + 2; ++x) {
                int nCrossings = 0;
                for (const Polygon& poly : polygons)
                    nCrossings += CountPixelCrossings(poly.points.data(),
                                                      static_cast<int>(poly.points.size()), POINT{x, y});
                const bool bRegion = PtInRegion(hAll, x, y) != FALSE;
                if ((nCrossings & 1) != (bRegion ? 1 : 0)) {
                    ADD_FAILURE() << "round " << round << ", pixel (" << x << ", " << y << "): region says "
                                  << bRegion;
                    DeleteObject(hAll);
                    return;
                }
            }
        }
        DeleteObject(hAll);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PixelCrossingsTable, ::testing::ValuesIn(kSetCases), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

TEST(PixelCrossings, FarCoordinatesDoNotOverflow)
{
    // A thin wedge across the whole coordinate range: the pixel left of its
    // middle lies inside, one right of it outside.
    const POINT wedge[] = {{-2000000000, -10}, {2000000000, 0}, {-2000000000, 10}};
    EXPECT_EQ(CountPixelCrossings(wedge, 3, POINT{0, 0}) & 1, 1);
    EXPECT_EQ(CountPixelCrossings(wedge, 3, POINT{0, 20}), 0);
    EXPECT_EQ(CountPixelCrossings(nullptr, 3, POINT{0, 0}), 0);
}

}  // namespace
