// The standard library headers that most sources of the project parse,
// precompiled once per target (cmake/KestravTargets.cmake): parsing them was a
// fifth of a library object's compile time. A source still includes what it
// uses; this only saves the parsing.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
