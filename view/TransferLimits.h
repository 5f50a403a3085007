// What the view refuses to take from the clipboard or a drag: a picture
// with a box side beyond kMaxPictureBoxSide page units (1 km at scale 1), or
// one that is no number, since no page holds it; a file list longer than
// the platform reads.
#pragma once

#include "platform/ole/OleDataObject.h"

// Page units (0.1 mm) at the drawing scale.
constexpr double kMaxPictureBoxSide = 1.0e7;

// Whether a box of w x h page units is one a page holds.
bool IsSensiblePictureSize(double w, double h);

// The data offers an enhanced metafile whose frame, at the drawing scale,
// is no size a page holds; data without one answers false.
bool IsMetafileFrameTooLarge(COleDataObject* pData, double dScale);

// The data's file list names more files than the platform takes.
bool IsFileListTooLong(COleDataObject* pData);
