// The foot and the inch in page units (0.1 mm) as the unit table converts
// them, for the tests that read and format lengths.
#pragma once

inline constexpr double kFoot = 3050.0;
inline constexpr double kInch = 254.0;
