// CVectorPictureMF: drawing the metafile into the box's device rectangle,
// stretched, or as a Windows metafile at its corner while a metafile is
// recorded outside export mode.
#include <algorithm>
#include <new>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/VectorPictureMF.h"

int CVectorPictureMF::Draw()
{
    if (!CPaint::Draw() || m_InteractionState != INTERACT_IDLE)
        return 0;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return 0;
    if (m_Metafile == nullptr)
        return 1;
    // The picture is never turned or mirrored: whatever the transform, the
    // rectangle is normalised.
    const POINT a = LocalToDevice(CDPoint(0, 0));
    const POINT b = LocalToDevice(CDPoint(m_Xform.Width.GetValue(), m_Xform.Height.GetValue()));
    const RECT rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const HDC hdc = pDevice->GetDC()->GetSafeHdc();
    if (pDevice->GetDrawMode() == CDrawDevice::kDrawPicture && !m_Context->IsExportMode())
        return PlayAsWindowsMetafile(hdc, rect);
    PlayEnhMetaFile(hdc, m_Metafile, &rect);
    return 1;
}

int CVectorPictureMF::PlayAsWindowsMetafile(HDC hdc, const RECT& rect) const
{
    const UINT nSize = GetWinMetaFileBits(m_Metafile, 0, nullptr, MM_ANISOTROPIC, hdc);
    std::vector<BYTE> bits;
    try {
        bits.resize(nSize);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // A metafile that does not convert plays nothing.
    if (nSize == 0 || GetWinMetaFileBits(m_Metafile, nSize, bits.data(), MM_ANISOTROPIC, hdc) != nSize)
        return 1;
    HMETAFILE hWindowsMetafile = SetMetaFileBitsEx(nSize, bits.data());
    if (hWindowsMetafile == nullptr)
        return 1;
    // The Windows metafile opens with its window and plays at its own size
    // from the viewport origin.
    POINT oldOrigin{};
    SetViewportOrgEx(hdc, rect.left, rect.top, &oldOrigin);
    PlayMetaFile(hdc, hWindowsMetafile);
    SetViewportOrgEx(hdc, oldOrigin.x, oldOrigin.y, nullptr);
    DeleteMetaFile(hWindowsMetafile);
    return 1;
}
