// A test helper, not a product feature: saves the pixels of any DC's surface
// to a PNG file so that a person can look at what a test drew.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"

namespace testenv {

// Writes the DC's whole surface to path; false when the DC has no surface or
// the file cannot be written.
bool SaveSnapshot(HDC hdc, const std::string& path);

}  // namespace testenv
