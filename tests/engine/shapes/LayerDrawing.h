// A test drawing with one hidden and one locked layer, for the tests of
// what shapes on such layers are drawn, hit, walked or snapped to.
#pragma once

#include "tests/support/shapes/ShapeFixture.h"

namespace drawtest {

constexpr int kHiddenLayer = 1;
constexpr int kLockedLayer = 2;

class CLayerDrawing : public CTestDrawing {
public:
    BOOL IsLayerVisible(int n) const override { return n == kHiddenLayer ? FALSE : TRUE; }
    BOOL IsLayerLocked(int n) const override { return n == kLockedLayer ? TRUE : FALSE; }
    int GetShowGuides() const override { return m_nShowGuides; }

    int m_nShowGuides = 1;
};

}  // namespace drawtest
