// The EPS export's canvas: the shapes of an exported page written into the
// PostScript writer between PsBeginPage and PsEndPage, and the font-use test
// by which the export registers only the fonts its pages' text uses. The
// pictures' part is EpsPictureExport.h.
#pragma once

#include "platform/base/WinTypes.h"

class CDrawingBase;
class CPaint;

// Writes one shape, a group's members in order. Path shapes and connectors:
// their line ends (each first in the shadow colour when the shape casts a
// shadow), the shadow's fill and outline moved by the offset (page units),
// the text's shadow when the shape has no fill, then the fill, the outline
// and the text. Pictures, embedded objects and metafile pictures go to
// ExportPicturePostScript; plain shapes and guides write nothing. The shape
// is only read; its line ends are placed as its drawing places them.
void ExportShapePostScript(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                           int nPage);

// Whether a shape of the listed pages (indexes into the drawing's page list;
// others are skipped) writes text in the font of that index with that style
// (0 plain, 1 bold, 2 italic, 3 bold italic).
BOOL IsFontUsed(const CDrawingBase* pDrawing, int nPageCount, const int* pPageIndexes, int nFont, int nStyle);
// The same for one shape: a group asks its members; a path shape or a
// connector whose text is shown and not empty answers whether one of its
// character runs has the font and, in its bold and italic bits, the style.
BOOL ShapeUsesFont(CPaint* pShape, int nFont, int nStyle);
