// The angle constants of the drawing engine. Geometry, formulas and drawing use
// pi to ten decimals, not the double nearest to pi: sample counts, arc angles
// and normalised angles stored in documents depend on exactly these values, so
// every file of the engine takes them from here instead of <numbers>.
#pragma once

// pi, pi/2, pi/4 and 2*pi as the engine writes them.
inline constexpr double kEnginePi = 3.1415926535;
inline constexpr double kEngineHalfPi = 1.57079632675;
inline constexpr double kEngineQuarterPi = 0.785398163375;
inline constexpr double kEngineTwoPi = 6.283185307;

// Halving and doubling a double are exact, so the four are one family.
static_assert(kEngineHalfPi == kEnginePi / 2 && kEngineQuarterPi == kEnginePi / 4
              && kEngineTwoPi == kEnginePi * 2);
