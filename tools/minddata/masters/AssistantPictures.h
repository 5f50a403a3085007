// The map assistant's pictures: one preview per main-branch form (bitmaps
// 500 to 510), drawn from the masters the built-in libraries hold: the
// central theme with four copies of the form's branch master, each outline
// in its fill colour.
#pragma once

#include <string>

namespace minddata {

inline constexpr int kFormPreviewWidth = 150;
inline constexpr int kFormPreviewHeight = 100;

// Form 0-10 (0 Curved ... 10 Star): a .bmp file's bytes.
std::string FormPreviewBmp(int nForm);

// Writes mindwizform500.bmp ... mindwizform510.bmp into the folder; false
// when one cannot be written.
bool WriteAssistantPictures(const std::string& strFolder);

}  // namespace minddata
