// CMetaFileDC and the attribute DC: recording through the class library's
// wrapper with a description that holds an inner NUL, queries answered by
// the attribute DC while drawing and state changes reach the recording.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/MetaFileDC.h"

// Enhanced metafiles are recorded through CMetaFileDC, closed into a handle, and checked by
// reading back the header and description or by comparing the recording DC with its attribute DC.
// CloseEnhanced ends the recording and gives the handle to the caller, who must delete it.
TEST(MetaFileDC, RecordsWithTheDescriptionAsTheStringHoldsIt)
{
    CMetaFileDC dc;
    RECT frame{0, 0, 2540, 1270};
    // The length is explicit because a plain literal would end at the NUL: 7 + 1 + 5 = 13
    // characters.
    const CString desc("Kestrav\0Map 1", 13);
    ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, &frame, desc));
    EXPECT_FALSE(dc.CreateEnhanced(nullptr, nullptr, &frame, desc)) << "already recording";
    dc.Rectangle(1, 2, 30, 40);
    HENHMETAFILE emf = dc.CloseEnhanced();
    ASSERT_NE(emf, nullptr);
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(dc.CloseEnhanced(), nullptr);
    char text[32] = {};
    const UINT n = GetEnhMetaFileDescription(emf, sizeof text, text);
    // 13 characters and the two closing NULs make 15.
    EXPECT_EQ(std::string(text, n), std::string("Kestrav\0Map 1\0\0", 15));
    ENHMETAHEADER h{};
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    EXPECT_EQ(h.rclFrame.right, 2540);
    // Rectangle leaves out its right edge, so 30 gives a last inked column of 29.
    EXPECT_EQ(h.rclBounds.right, 29);
    DeleteEnhMetaFile(emf);
}

TEST(MetaFileDC, TheAttributeDCAnswersQueriesAndFollowsStateChanges)
{
    CDC display;
    display.Attach(GetScreenDC());
    CMetaFileDC dc;
    ASSERT_TRUE(dc.CreateEnhanced(&display, nullptr, nullptr, "x"));
    // From here queries go to the display, while drawing still goes to the recording.
    dc.SetAttribDC(display.GetSafeHdc());
    dc.SetMapMode(MM_TEXT);
    CFont font;
    font.CreatePointFont(120, "Arial");
    CFont* old = dc.SelectObject(&font);
    EXPECT_EQ(GetCurrentObject(display.GetSafeHdc(), OBJ_FONT), HFONT(font)) << "selected in both";
    EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT), HFONT(font));
    SIZE onDisplay{};
    GetTextExtentPoint32(display.GetSafeHdc(), "Map", 3, &onDisplay);
    EXPECT_EQ(dc.GetTextExtent("Map", 3), CSize(onDisplay));
    dc.SetViewportOrg(5, 6);
    POINT org{};
    GetViewportOrgEx(display.GetSafeHdc(), &org);
    EXPECT_EQ(org.x, 5) << "mapping changes reach the attribute DC";
    dc.SetViewportOrg(0, 0);
    dc.TextOut(0, 0, "Map", 3);
    dc.SelectObject(old);
    dc.ReleaseAttribDC();
    // Without an attribute DC, queries fall back to the recording DC itself.
    EXPECT_EQ(dc.AttribDC(), dc.GetSafeHdc());
    HENHMETAFILE emf = dc.CloseEnhanced();
    ENHMETAHEADER h{};
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    EXPECT_GE(h.nRecords, 8u) << "the text and the state went to the recording";
    DeleteEnhMetaFile(emf);
}
