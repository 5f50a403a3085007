// The print settings packed into one double of the view-settings record and
// the negated margin beside it: known values, a round trip over every
// combination a document can hold, and values no writer makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "document/PackedPrint.h"

namespace {

// The parameters follow the digits of the packed value from the right: order is the units, align
// the tens, orientation the hundreds, then print size, size count and cut marks. The scale comes
// last because it goes into the fraction.
CPackedPrint Make(int nOrder, int nAlign, int nOrientation, int nSize, int nCount, int nCut, int nScale)
{
    CPackedPrint p;
    p.nPageOrder = nOrder;
    p.nAlign = nAlign;
    p.nOrientation = nOrientation;
    p.nPrintSize = nSize;
    p.nSizeCount = nCount;
    p.nCutMarks = nCut;
    p.nScale = nScale;
    return p;
}

// Non-fatal checks field by field, so one failing case reports each field that differs and not
// just the first.
void ExpectSame(const CPackedPrint& a, const CPackedPrint& b)
{
    EXPECT_EQ(a.nPageOrder, b.nPageOrder);
    EXPECT_EQ(a.nAlign, b.nAlign);
    EXPECT_EQ(a.nOrientation, b.nOrientation);
    EXPECT_EQ(a.nPrintSize, b.nPrintSize);
    EXPECT_EQ(a.nSizeCount, b.nSizeCount);
    EXPECT_EQ(a.nCutMarks, b.nCutMarks);
    EXPECT_EQ(a.nScale, b.nScale);
}

TEST(PackedPrint, KnownValues)
{
    struct Case {
        const char* id;
        CPackedPrint print;
        // The packed value is minus the sum of the digits and scale / 100000. For the first row,
        // cut marks 1, count 2, size 1, orientation 2, align 3 and order 2 give 121232, and 85 /
        // 100000 gives .00085.
        double dPacked;
    } cases[] = {
        {"order 2, align 3, landscape, fit on 4, cut marks, 85%", Make(2, 3, 2, 1, 2, 1, 85), -121232.00085},
        {"defaults at 100%", Make(1, 2, 1, 0, 0, 0, 100), -121.001},
        {"scale 0 stores no fraction", Make(1, 1, 1, 0, 0, 0, 0), -111.0},
        {"largest scale", Make(1, 1, 1, 0, 0, 0, 99999), -111.99999},
        {"digits above 9 are clamped", Make(12, 1, 1, 10, 0, 0, 100), -1119.001},
        {"negative values are clamped", Make(-1, 1, 1, 0, 0, -3, -5), -110.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(PackPrintSettings(c.print), c.dPacked);
    }
}

TEST(PackedPrint, ReadsBackEveryCombination)
{
    // Scale 0 is left out of the loop because it does not survive the trip: it packs without a
    // fraction and reads back as 100.
    for (int nOrder = 1; nOrder <= 2; ++nOrder)
        for (int nAlign = 1; nAlign <= 3; ++nAlign)
            for (int nOrientation = 1; nOrientation <= 2; ++nOrientation)
                for (int nSize = 0; nSize <= 1; ++nSize)
                    for (int nCount = 0; nCount <= 4; ++nCount)
                        for (int nCut = 0; nCut <= 1; ++nCut)
                            for (int nScale : {1, 10, 85, 100, 333, 400, 1000, 32767}) {
                                const CPackedPrint print =
                                    Make(nOrder, nAlign, nOrientation, nSize, nCount, nCut, nScale);
                                SCOPED_TRACE(PackPrintSettings(print));
                                // Starts from zeros, so a field that unpacking failed to write
                                // shows up as a difference from the packed settings.
                                CPackedPrint back = Make(0, 0, 0, 0, 0, 0, 0);
                                ASSERT_TRUE(UnpackPrintSettings(PackPrintSettings(print), back));
                                ExpectSame(back, print);
                            }
}

TEST(PackedPrint, StoredValuesReadAsThePartsSay)
{
    const double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* id;
        // Only a value below zero carries settings. In -9876543.25 the leading 9 is the seventh
        // digit and is dropped, 876543 is read from the right as order 3 up to cut marks 8, and
        // .25 becomes scale 25000.
        double dStored;
        bool bRead;
        CPackedPrint expected;
    } cases[] = {
        {"the example", -121232.00085, true, Make(2, 3, 2, 1, 2, 1, 85)},
        {"zero carries nothing", 0.0, false, Make(1, 2, 1, 0, 0, 0, 100)},
        {"positive carries nothing", 121.001, false, Make(1, 2, 1, 0, 0, 0, 100)},
        {"NaN carries nothing", std::nan(""), false, Make(1, 2, 1, 0, 0, 0, 100)},
        {"scale 0 reads 100", -111.0, true, Make(1, 1, 1, 0, 0, 0, 100)},
        {"more than six digits: the rest is dropped", -9876543.25, true, Make(3, 4, 5, 6, 7, 8, 25000)},
        {"minus infinity", -kInf, true, Make(0, 0, 0, 0, 0, 0, 100)},
        {"huge", -1e300, true, Make(0, 0, 0, 0, 0, 0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPackedPrint print;  // the defaults
        EXPECT_EQ(UnpackPrintSettings(c.dStored, print), c.bRead);
        // Compared after a refused read too: the rows with bRead false expect the settings exactly
        // as they were before the call.
        ExpectSame(print, c.expected);
    }
}

TEST(PackedPrint, MarginIsStoredNegated)
{
    struct Case {
        const char* id;
        double dStored;
        int32_t nMargin;
    } cases[] = {
        {"12 is -12", -12.0, 12}, {"a positive value reads 0", 5.0, 0},
        {"zero", 0.0, 0},         {"fraction dropped", -12.7, 12},
        {"NaN", std::nan(""), 0}, {"huge is clamped", -1e300, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A margin reads back as the negated value cut towards zero, so -12.7 gives 12. Values
        // that cannot be a margin end at a bound: positive ones and NaN at 0, -1e300 at INT32_MAX.
        EXPECT_EQ(UnpackPrintMargin(c.dStored), c.nMargin);
    }
    EXPECT_DOUBLE_EQ(PackPrintMargin(12), -12.0);
    EXPECT_EQ(UnpackPrintMargin(PackPrintMargin(250)), 250);
}

}  // namespace
