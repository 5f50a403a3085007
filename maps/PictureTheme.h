// BuildPictureTheme: a picture made into a central theme, a group of the
// picture and a text box whose place follows the group's "Reposition Text"
// control, so the text can be dragged across the picture.
#pragma once

#include <functional>
#include <memory>

class CGroup;
class CPaint;

// Makes the text box with parent group at (x, y) (its pin cells' values),
// with its text; null when it cannot (the theme is then not built).
using PictureTextBoxBuilder = std::function<std::unique_ptr<CPaint>(CGroup& group, double x, double y)>;

// Where the text control starts: the centre, or fx x Width, fy x Height.
struct CPictureTextStart {
    bool bCentre = true;
    double fx = 0.5;
    double fy = 0.5;
};

// The group of the picture (its pin at its centre, filling the group's box)
// and the builder's text box; null, the picture deleted, when the builder
// gives none.
std::unique_ptr<CGroup> BuildPictureTheme(std::unique_ptr<CPaint> pPicture,
                                          const PictureTextBoxBuilder& textBox,
                                          const CPictureTextStart& start = {});
