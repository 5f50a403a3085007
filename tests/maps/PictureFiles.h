// Small picture files of each kind the chooser reads, and their damaged
// twins, written for the tests.
#pragma once

#include <string>

namespace choosertest {

// A w x h picture of the kind's extension ("bmp", "wmf", "emf", "jpg",
// "gif", "png"): sound bytes.
std::string PictureBytes(const std::string& strExt, int w = 8, int h = 4);
// The same file damaged: cut after its first third and its tail garbled.
std::string DamagedBytes(const std::string& strExt);
// A 1-bit BMP of w x h white pixels.
std::string BlankBmp(int w, int h);

}  // namespace choosertest
