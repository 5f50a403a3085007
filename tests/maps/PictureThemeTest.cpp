// BuildPictureTheme: the group's box and local pin, the picture filling it,
// the text box at the "Reposition Text" control, and the control's cells
// from either kind of start, a side of 0 included.
#include "maps/PictureTheme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shapes/Group.h"
#include "engine/shapes/RasterPicture.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

// Builds themes from raster pictures of a given size and reads back the cells of the resulting
// group. The picture goes in as a unique pointer together with a callback that makes the text box;
// the group comes back owning both, the picture as member 0 and the text box as member 1. One test
// follows the whole structure for a single size, the next varies the start of the text control,
// and the last covers missing parts.
std::unique_ptr<CPaint> Picture(double w, double h)
{
    auto pPicture = std::make_unique<CRasterPicture>();
    pPicture->GetTransformCells()->Width.SetValue(w);
    pPicture->GetTransformCells()->Height.SetValue(h);
    return pPicture;
}

// The builder: an assistant's section at (x, y), its parent noted.
struct CBuilder {
    CGroup* pParent = nullptr;
    double x = -1, y = -1;
    PictureTextBoxBuilder Get()
    {
        // The callback writes into this object, so the builder must outlive every use of it.
        return [this](CGroup& group, double dx, double dy) {
            pParent = &group;
            x = dx;
            y = dy;
            auto pBox = minddata::NewAssistantMaster("Text");
            pBox->SetParent(&group);
            // The pins are plain numbers here; the theme is expected to replace them with formulas
            // on the group's control.
            pBox->GetTransformCells()->PinX.SetValue(dx);
            pBox->GetTransformCells()->PinY.SetValue(dy);
            return pBox;
        };
    }
};

class PictureTheme : public ::testing::Test {
protected:
    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
};

TEST_F(PictureTheme, TheGroupTakesThePicturesBoxAndTheTextFollowsTheControl)
{
    CBuilder builder;
    auto pPicture = Picture(200, 100);
    // Ownership moves into the theme, so the raw pointer is kept to show that member 0 is this
    // very object and not a copy.
    CPaint* pRaw = pPicture.get();
    std::unique_ptr<CGroup> pGroup = BuildPictureTheme(std::move(pPicture), builder.Get());
    ASSERT_NE(pGroup, nullptr);
    CGroup& group = *pGroup;
    EXPECT_EQ(builder.pParent, &group);
    EXPECT_DOUBLE_EQ(builder.x, 100.0);
    EXPECT_DOUBLE_EQ(builder.y, 50.0);
    ASSERT_EQ(group.GetMemberCount(), 2);
    EXPECT_EQ(group.GetMember(0), pRaw);

    const CTransformCells& p = *pRaw->GetTransformCells();
    // The picture fills the group, so its pin lies at the group's centre: half of 200 and half of
    // 100.
    EXPECT_DOUBLE_EQ(p.PinX.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(p.PinY.GetValue(), 50.0);

    CTransformCells& g = *group.GetTransformCells();
    EXPECT_DOUBLE_EQ(g.Width.GetValue(), 200.0);
    EXPECT_DOUBLE_EQ(g.Height.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(g.LocPinX.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(g.LocPinY.GetValue(), 50.0);
    // The local pin is stored as a factor of the side and not as a fixed 100, so it stays in the
    // centre when the group is resized.
    EXPECT_EQ(std::string(g.LocPinX.GetRelativeText("Width*")), "Width*0.500000");
    EXPECT_EQ(std::string(g.LocPinY.GetRelativeText("Height*")), "Height*0.500000");
    // The cache holds the offset from the pin to the group's origin, hence the negative halves.
    EXPECT_DOUBLE_EQ(group.GetLocPinCache().x, -100.0);
    EXPECT_DOUBLE_EQ(group.GetLocPinCache().y, -50.0);
    EXPECT_EQ(group.GetDblClickAction(), 2);

    ASSERT_EQ(group.GetControls().size(), 1u);
    const CShapeControl& c = *group.GetControls()[0];
    EXPECT_DOUBLE_EQ(c.X.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(c.Y.GetValue(), 50.0);
    EXPECT_EQ(std::string(c.XDyn.GetFormulaText()), "Width*0.5");
    EXPECT_EQ(std::string(c.YDyn.GetFormulaText()), "Height*0.5");
    EXPECT_DOUBLE_EQ(c.XDyn.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(c.YDyn.GetValue(), 50.0);
    EXPECT_EQ(c.XBehaviour.GetValue(), 0);
    EXPECT_EQ(c.YBehaviour.GetValue(), 0);
    EXPECT_EQ(c.m_nFlag, 0);
    EXPECT_EQ(std::string(c.m_strComment), "Reposition Text");

    const CTransformCells& t = *group.GetMember(1)->GetTransformCells();
    // The text box hangs on the control by formula, so moving the control moves the text.
    EXPECT_EQ(std::string(t.PinX.GetFormulaText()), "Parent.Controls.X1");
    EXPECT_EQ(std::string(t.PinY.GetFormulaText()), "Parent.Controls.Y1");
}

TEST_F(PictureTheme, TheControlStartsWhereTheCallerSays)
{
    struct Row {
        const char* id;
        double w, h;
        CPictureTextStart start;
        double x, y;
        const char* xRelative;  // "" when the cell is plain
        const char* yRelative;
    };
    // With false as its first field, a start gives factors of the box: 0.25 of 200 is 50 and 0.75
    // of 100 is 75. They are not clamped, so 1.5 and -0.5 land outside at 300 and -50. A default
    // start means the centre. A side of 0 leaves its own cell plain with the value 0, while the
    // other side keeps its factor.
    const Row rows[] = {
        {"factors", 200, 100, {false, 0.25, 0.75}, 50, 75, "Width*0.250000", "Height*0.750000"},
        {"factors beyond the box",
         200,
         100,
         {false, 1.5, -0.5},
         300,
         -50,
         "Width*1.500000",
         "Height*-0.500000"},
        {"centre", 80, 40, {}, 40, 20, "Width*0.500000", "Height*0.500000"},
        {"centre, no width", 0, 40, {}, 0, 20, "", "Height*0.500000"},
        {"centre, no height", 80, 0, {}, 40, 0, "Width*0.500000", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CBuilder builder;
        auto pGroup = BuildPictureTheme(Picture(row.w, row.h), builder.Get(), row.start);
        ASSERT_NE(pGroup, nullptr);
        const CShapeControl& c = *pGroup->GetControls()[0];
        EXPECT_DOUBLE_EQ(c.X.GetValue(), row.x);
        EXPECT_DOUBLE_EQ(c.Y.GetValue(), row.y);
        EXPECT_EQ(c.X.IsRelative() != FALSE, *row.xRelative != '\0');
        EXPECT_EQ(c.Y.IsRelative() != FALSE, *row.yRelative != '\0');
        // The relative text is asked for just where the cell is relative; a plain cell is settled
        // by the flag above.
        if (*row.xRelative != '\0')
            EXPECT_EQ(std::string(c.X.GetRelativeText("Width*")), row.xRelative);
        if (*row.yRelative != '\0')
            EXPECT_EQ(std::string(c.Y.GetRelativeText("Height*")), row.yRelative);
    }
}

TEST_F(PictureTheme, NoTextBoxNoTheme)
{
    const PictureTextBoxBuilder none = [](CGroup&, double, double) { return std::unique_ptr<CPaint>(); };
    // A builder that returns no box makes the whole theme null, so the caller never gets a group
    // without its text. A null picture passed with the same builder also ends in null.
    EXPECT_EQ(BuildPictureTheme(Picture(10, 10), none), nullptr);
    EXPECT_EQ(BuildPictureTheme(nullptr, none), nullptr);
}

}  // namespace
