// DeviceCanvas: the tests' pixel canvas with a drawing device over its DC,
// for the tests of the drawing device and of what draws through it (line
// ends, the view context).
#pragma once

#include "engine/render/DrawDevice.h"
#include "tests/support/PixelCanvas.h"

namespace pixeltest {

class DeviceCanvas : public PixelCanvas {
public:
    DeviceCanvas(int width, int height)
        : PixelCanvas(width, height)
    {
        m_device.SetDC(&m_dc);
    }

    CDrawDevice m_device;  // borrows m_dc
};

}  // namespace pixeltest
