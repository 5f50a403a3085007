// The map assistant's pictures: one preview per main-branch form (bitmaps
// 500 to 510), drawn after the branch masters' looks (the band's width at
// the theme, its colour, the topic box's outline), and the three pages'
// side pictures (288, 289, 414).
#pragma once

#include <string>

namespace minddata {

inline constexpr int kFormPreviewWidth = 150;
inline constexpr int kFormPreviewHeight = 100;

// Form 0-10 (0 Curved ... 10 Star): a .bmp file's bytes.
std::string FormPreviewBmp(int nForm);
// Page 1-3 of the assistant: a .bmp file's bytes.
std::string AssistantPageBmp(int nPage);

// Writes mindwizform500.bmp ... mindwizform510.bmp and mindwiz288.bmp,
// mindwiz289.bmp, mindwiz414.bmp into the folder; false when one cannot be
// written.
bool WriteAssistantPictures(const std::string& strFolder);

}  // namespace minddata
