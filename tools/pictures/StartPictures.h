// The start dialog's pictures: the 500 x 400 background and, for each of its
// five buttons, a normal, a pressed and a highlighted picture that fits the
// background where the button stands.
#pragma once

#include <cairo.h>

namespace pictures {

enum class ButtonState { Normal, Pressed, Highlighted };

// What one start button shows and where it stands on the background.
struct StartButton {
    const char* label = "";
    const char* hint = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double accent[3] = {0, 0, 0};  // the button's own colour, 0..1
    int glyph = 0;                 // which small drawing the disc holds
};

constexpr int kBackgroundWidth = 500;
constexpr int kBackgroundHeight = 400;

// New surfaces the caller destroys.
cairo_surface_t* DrawBackground();
cairo_surface_t* DrawButton(const StartButton& button, ButtonState state);

}  // namespace pictures
