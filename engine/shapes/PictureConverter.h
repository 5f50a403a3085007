// CPictureConverter: the common half of the picture readers that break a
// vector picture into editable shapes. A derived reader walks its format and
// appends primitives through the adders; ConvertToShapes then turns the list
// into path shapes, text shapes and raster pictures inside one group.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/PicturePrimitive.h"
#include "platform/base/WinTypes.h"

class CGroup;
class CProgressSink;

class CPictureConverter {
public:
    // Every mapped coordinate is multiplied by the scale (the callers give the
    // target drawing's scale).
    explicit CPictureConverter(double dScale);
    virtual ~CPictureConverter();

    CPictureConverter(const CPictureConverter&) = delete;
    CPictureConverter& operator=(const CPictureConverter&) = delete;

    // Each adder appends a copy of the reader's record with its points mapped,
    // (x + offset.x) * scale, and returns the new index, or -1 (nothing
    // appended) when no memory was left for it. Angles, sizes, the target
    // height and pixel dimensions are kept as they are.
    int AddLine(const CLinePrimitive& line);
    int AddArc(const CArcPrimitive& arc);
    int AddBeginFigure(const CBeginFigurePrimitive& begin);
    // Maps the rotation centre.
    int AddEndFigure(const CEndFigurePrimitive& end);
    // Maps the position; the copy owns a copy of the text.
    int AddText(const CTextPrimitive& text);
    // Maps both corners. The moving form takes over the reader's buffers.
    int AddPixMap(const CPixMapPrimitive& pixMap);
    int AddPixMap(CPixMapPrimitive&& pixMap);
    int AddStyle(const CStylePrimitive& style);
    int AddBezier(const CBezierPrimitive& bezier);

    // The picture's frame in page units, as the reader set it.
    const CDRect& GetBounds() const { return m_Bounds; }

    // Converts every primitive in order into children of the group, which
    // must already carry its view context, parent and layer. The sink (may be
    // null) is stepped before each primitive; a cancel (or any other
    // exception) ends the walk with the shapes finished so far left in the
    // group, the half-made shape removed, and result 1. Result 0 when every
    // primitive was converted.
    int ConvertToShapes(CGroup* pGroup, CProgressSink* pSink);

    // Whether a conversion was interrupted.
    bool IsCancelled() const { return m_bCancelled != 0; }
    // Whether the interruption was the sink's cancel (the user's choice,
    // which callers do not report as a failure).
    bool IsCancelledByUser() const { return m_bUserCancel; }

    // The collected primitives in drawing order.
    int GetPrimitiveCount() const { return static_cast<int>(m_Primitives.size()); }
    const CPicturePrimitive* GetPrimitive(int nIndex) const;

protected:
    // A picture point in page units: (p + offset) * scale.
    CDPoint MapPoint(const CDPoint& point) const;
    // Releases and frees every primitive collected so far: a reader that
    // fails keeps none of them.
    void ClearPrimitives();

    // The derived readers set these while they walk their picture.
    // The picture's frame in page units; all zero until the reader sets it.
    CDRect m_Bounds;
    // Added to every coordinate before scaling.
    CDPoint m_Offset;
    // Multiplies every offset coordinate.
    double m_dScale = 1.0;

private:
    // Appends the primitive; -1 when the list could not grow.
    int Append(std::unique_ptr<CPicturePrimitive> pPrimitive);

    std::vector<std::unique_ptr<CPicturePrimitive>> m_Primitives;
    BYTE m_bCancelled = 0;
    bool m_bUserCancel = false;
};
