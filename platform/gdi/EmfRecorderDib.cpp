// The recorder's DIB records: StretchDIBits and SetDIBitsToDevice on a
// recording DC write STRETCHDIBITS and SETDIBITSTODEVICE with the caller's
// picture, so that playing draws it through the same calls. Rectangles are
// given as left, top, width and height.
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>

namespace platform::gdi {

bool EmfRecorder::StretchDib(const RECT& dst, const RECT& src, const std::vector<uint8_t>& bmi,
                             const std::vector<uint8_t>& bits, UINT usage, DWORD rop)
{
    const RECT box{std::min(dst.left, dst.left + dst.right), std::min(dst.top, dst.top + dst.bottom),
                   std::max(dst.left, dst.left + dst.right), std::max(dst.top, dst.top + dst.bottom)};
    Begin(emr::STRETCHDIBITS);
    m_w.Rect(RECT{box.left, box.top, box.right - 1, box.bottom - 1});
    m_w.I32(dst.left), m_w.I32(dst.top);
    m_w.I32(src.left), m_w.I32(src.top), m_w.I32(src.right), m_w.I32(src.bottom);
    const size_t fields = m_bytes.size();
    m_w.Zeros(16);
    m_w.U32(usage);
    m_w.U32(rop);
    m_w.I32(dst.right), m_w.I32(dst.bottom);
    WriteDib(fields, bmi, bits);
    End();
    if (box.right > box.left && box.bottom > box.top)
        GrowLogical(box.left, box.top, box.right - 1, box.bottom - 1);
    return true;
}

bool EmfRecorder::DibToDevice(POINT dst, const RECT& src, UINT start, UINT lines,
                              const std::vector<uint8_t>& bmi, const std::vector<uint8_t>& bits, UINT usage)
{
    Begin(emr::SETDIBITSTODEVICE);
    m_w.Rect(RECT{dst.x, dst.y, dst.x + src.right - 1, dst.y + src.bottom - 1});
    m_w.I32(dst.x), m_w.I32(dst.y);
    m_w.I32(src.left), m_w.I32(src.top), m_w.I32(src.right), m_w.I32(src.bottom);
    const size_t fields = m_bytes.size();
    m_w.Zeros(16);
    m_w.U32(usage);
    m_w.U32(start);
    m_w.U32(lines);
    WriteDib(fields, bmi, bits);
    End();
    if (src.right > 0 && src.bottom > 0)
        GrowLogical(dst.x, dst.y, dst.x + src.right - 1, dst.y + src.bottom - 1);
    return true;
}

}  // namespace platform::gdi
