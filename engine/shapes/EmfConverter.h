// CEmfConverter: the enhanced-metafile reader of the picture converter. It
// walks a metafile's records once (through the platform's checked record
// enumeration), keeps the GDI state that matters for shapes (mapping scales,
// current position, path bracket, pen and brush as a style, font and text
// colour, the object table) and appends picture primitives; the caller then
// turns them into shapes with CPictureConverter::ConvertToShapes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/shapes/PictureConverter.h"
#include "platform/gdi/GdiMetafile.h"

class CEmfRecordReader;

class CEmfConverter : public CPictureConverter {
public:
    // Walks the whole metafile. dTargetWidth and dTargetHeight are the
    // picture shape's size in page units over the drawing scale (0: the
    // metafile's own frame size); dScale is the drawing scale.
    // Throws the integer 0 when nothing can be converted: no metafile, a
    // first record that is not the header, no screen DC, no memory, or a walk
    // that yields no primitive. Damaged records are skipped.
    CEmfConverter(HENHMETAFILE hEmf, double dTargetWidth, double dTargetHeight, double dScale);
    ~CEmfConverter() override;

    // One record; the enumeration's callback hands each one here.
    void PlayRecord(const CEmfRecordReader& rec);

private:
    // Scales (EmfConverter.cpp).
    void ReadHeader(const CEmfRecordReader& rec);
    void SetMapMode(int nMode);
    void UpdateExtentScales();
    void SetWorldTransform(double eM11, double eM22);
    CDPoint Scaled(double x, double y) const;
    // An adder's index; -1 (no memory for the primitive) ends the walk.
    static void Appended(int nIndex);
    bool PlayStateRecord(const CEmfRecordReader& rec);

    // Style and objects (EmfConverterObjects.cpp).
    bool PlayObjectRecord(const CEmfRecordReader& rec);
    void SendStyle();
    void SelectStockObject(uint32_t nStock);
    void SelectTableObject(uint32_t nIndex);
    void SelectPen(int64_t nStyle, double dWidth, COLORREF crColor);
    void SelectBrush(const CEmfRecordReader& rec);
    void SelectMonoBrush(const CEmfRecordReader& rec);
    void SelectFont(const CEmfRecordReader& rec);
    void FreeObjects();

    // Figures (EmfConverterFigures.cpp).
    bool PlayFigureRecord(const CEmfRecordReader& rec);
    void BeginFigure();
    void EndFigure(int nClose);
    void EndOpenFigure();
    void AddLine(const CDPoint& from, const CDPoint& to);
    // Four lines around the box of corners a and b, from a along x first.
    void AddBoxLines(const CDPoint& a, const CDPoint& b);
    // Ends the path bracket's figure, after pStyle when one is given.
    void FinishPath(const CStylePrimitive* pStyle, int nClose);
    void ArcTo(const CEmfRecordReader& rec);
    void BoxFigure(const CEmfRecordReader& rec);
    // Poly records with 16-bit points, or 32-bit ones (bWide).
    void Polygon(const CEmfRecordReader& rec, bool bClosed, bool bWide);
    void PolyPolygon(const CEmfRecordReader& rec, bool bWide);
    void PolyBezierTo(const CEmfRecordReader& rec, bool bWide);
    // Point nIndex of the point array at nAt.
    CDPoint PolyPoint(const CEmfRecordReader& rec, size_t nAt, size_t nIndex, bool bWide) const;
    void FillBox(const CStylePrimitive& style, const CDPoint& a, const CDPoint& b);

    // Bitmaps and texts (EmfConverterPixels.cpp).
    void Blit(const CEmfRecordReader& rec);
    void Text(const CEmfRecordReader& rec);

    // Scales: page units of 0.1 mm per logical unit.
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dUnitScale = 1.0;
    double m_dDeviceUnitScale = 1.0;
    double m_dBaseScaleX = 1.0;
    double m_dBaseScaleY = 1.0;
    int32_t m_nMapMode = 1;  // MM_TEXT
    int32_t m_nViewportExtX = 0;
    int32_t m_nViewportExtY = 0;
    int32_t m_nWindowExtX = 0;
    int32_t m_nWindowExtY = 0;

    CDPoint m_CurrentPos;
    CDPoint m_FigureStart;  // the last MOVETOEX, where CLOSEFIGURE returns
    int32_t m_bInPath = 0;
    int32_t m_nFigureState = 0;  // 0 none, 1 path begun without a figure, 2 a figure is open
    BYTE m_bMonoBrush = 0;
    // A hatched brush is selected: its lines keep their own colour whatever
    // text colour comes later.
    bool m_bHatchBrush = false;
    CStylePrimitive m_Style;
    CTextPrimitive m_Text;               // its colour is the text colour, its face, size and angle the font's
    COLORREF m_crBackground = 0xFFFFFF;  // the DC's default background, white
    int32_t m_nHandleCount = 0;
    int32_t m_bStyleSent = 1;
    double m_dTargetWidth = 0;  // 0.01 mm
    double m_dTargetHeight = 0;
    double m_dStretchX = 1.0;
    double m_dStretchY = 1.0;
    double m_dWorldScaleX = 1.0;
    double m_dWorldScaleY = 1.0;

    // The object table: a private copy of the record that made each object.
    std::vector<std::vector<BYTE>> m_Objects;
    HDC m_hScreenDC = nullptr;  // during the walk only
    bool m_bSawHeader = false;
};
