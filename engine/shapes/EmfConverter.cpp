// CEmfConverter: the walk over the metafile's records, the header, and the
// mapping scales (mapping modes, window and viewport extents, the world
// transform's scale). Degenerate scales never divide by zero: a zero frame
// gives stretch 1, a zero device size the screen's, and a zero extent or a
// zero or non-finite world scale leaves the scales as they were.
#include "engine/shapes/EmfConverter.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/shapes/EmfRecordReader.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Paint.h"

namespace {

// EMF record types and the fields this file reads.
constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrSetWindowExtEx = 9;
constexpr uint32_t kEmrSetViewportExtEx = 11;
constexpr uint32_t kEmrEof = 14;
constexpr uint32_t kEmrSetMapMode = 17;
constexpr uint32_t kEmrSetWorldTransform = 35;

// 0.1 mm per logical unit of the fixed mapping modes.
constexpr double kLoMetric = 1.0;
constexpr double kHiMetric = 0.1;
constexpr double kLoEnglish = 2.54;
constexpr double kHiEnglish = 0.254;
constexpr double kTwips = 254.0 / 1440.0;

struct WalkState {
    CEmfConverter* pConverter = nullptr;
    bool bFailed = false;  // no memory: the walk stopped
};

int PlayOne(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM data)
{
    auto* pState = reinterpret_cast<WalkState*>(data);
    // No exception crosses the platform's enumeration: it is noted and the
    // walk stops.
    try {
        pState->pConverter->PlayRecord(
            CEmfRecordReader(reinterpret_cast<const BYTE*>(pRecord), pRecord->nSize));
    } catch (...) {
        pState->bFailed = true;
        return 0;
    }
    return 1;
}

}  // namespace

CEmfConverter::CEmfConverter(HENHMETAFILE hEmf, double dTargetWidth, double dTargetHeight, double dScale)
    : CPictureConverter(dScale)
{
    m_Style.m_crFill = RGB(255, 255, 255);
    m_Style.m_crFillPattern = 0;
    m_Style.m_crLine = 0;
    m_Style.m_nFillPattern = 0;
    m_Style.m_nLineWeight = 1;
    m_Style.m_nLinePattern = 1;
    m_dTargetWidth = dTargetWidth * 10;
    m_dTargetHeight = dTargetHeight * 10;

    ENHMETAHEADER header{};
    if (hEmf == nullptr || GetEnhMetaFileHeader(hEmf, sizeof header, &header) == 0)
        throw 0;
    m_hScreenDC = GetDC(nullptr);
    if (m_hScreenDC == nullptr)
        throw 0;
    WalkState state;
    state.pConverter = this;
    EnumEnhMetaFile(nullptr, hEmf, PlayOne, &state, nullptr);
    ReleaseDC(nullptr, m_hScreenDC);
    m_hScreenDC = nullptr;
    FreeObjects();
    // A failed walk leaves the picture as it is: the caller keeps it.
    if (state.bFailed || !m_bSawHeader || GetPrimitiveCount() == 0)
        throw 0;
}

CEmfConverter::~CEmfConverter()
{
    m_Text.Release();
}

void CEmfConverter::PlayRecord(const CEmfRecordReader& rec)
{
    const uint32_t nType = rec.Type();
    if (!m_bSawHeader) {
        // The first record must be the header; without it nothing counts.
        if (nType != kEmrHeader)
            throw 0;
        ReadHeader(rec);
        m_bSawHeader = true;
        return;
    }
    if (nType == kEmrEof) {
        EndOpenFigure();
        FreeObjects();
        return;
    }
    if (PlayStateRecord(rec) || PlayObjectRecord(rec))
        return;
    PlayFigureRecord(rec);
}

void CEmfConverter::ReadHeader(const CEmfRecordReader& rec)
{
    const RECT frame{rec.I32(24), rec.I32(28), rec.I32(32), rec.I32(36)};
    const double nDeviceX = rec.I32(72), nMillimetersX = rec.I32(80);
    if (nDeviceX > 0 && nMillimetersX > 0) {
        m_dDeviceUnitScale = nMillimetersX * 10 / nDeviceX;
    } else {
        // A header without a device size: the screen's.
        m_dDeviceUnitScale = double(GetDeviceCaps(m_hScreenDC, HORZSIZE)) * 10
            / std::max(1, GetDeviceCaps(m_hScreenDC, HORZRES));
    }
    m_dUnitScale = m_dDeviceUnitScale;
    const double dFrameWidth = double(frame.right) - frame.left;
    const double dFrameHeight = double(frame.bottom) - frame.top;
    m_dStretchX = m_dTargetWidth > 0 && dFrameWidth != 0 ? m_dTargetWidth / dFrameWidth : 1.0;
    m_dStretchY = m_dTargetHeight > 0 && dFrameHeight != 0 ? m_dTargetHeight / dFrameHeight : 1.0;
    m_dScaleX = m_dBaseScaleX = m_dUnitScale * m_dStretchX;
    m_dScaleY = m_dBaseScaleY = m_dUnitScale * m_dStretchY;
    m_nHandleCount = rec.U16(56);
    m_Objects.assign(size_t(m_nHandleCount), std::vector<BYTE>());
}

void CEmfConverter::SetMapMode(int nMode)
{
    m_nMapMode = nMode;
    switch (nMode) {
    case MM_TEXT:
        m_dUnitScale = m_dDeviceUnitScale;
        break;
    case MM_LOMETRIC:
        m_dUnitScale = kLoMetric;
        break;
    case MM_HIMETRIC:
        m_dUnitScale = kHiMetric;
        break;
    case MM_LOENGLISH:
        m_dUnitScale = kLoEnglish;
        break;
    case MM_HIENGLISH:
        m_dUnitScale = kHiEnglish;
        break;
    case MM_TWIPS:
        m_dUnitScale = kTwips;
        break;
    default:
        // The scalable modes wait for their extents.
        return;
    }
    m_dScaleX = m_dUnitScale * m_dStretchX;
    m_dScaleY = m_dUnitScale * m_dStretchY;
}

void CEmfConverter::UpdateExtentScales()
{
    const double vx = m_nViewportExtX, vy = m_nViewportExtY;
    const double wx = m_nWindowExtX, wy = m_nWindowExtY;
    // A zero extent leaves the scales as they were.
    if (wx == 0 || vx == 0)
        return;
    if (m_nMapMode == MM_ANISOTROPIC) {
        if (wy == 0 || vy == 0)
            return;
        m_dUnitScale = vx * m_dDeviceUnitScale / wx;
        m_dScaleX = vx * m_dBaseScaleX / wx;
        m_dScaleY = vy * m_dBaseScaleY / wy;
    } else if (m_nMapMode == MM_ISOTROPIC) {
        m_dUnitScale = vx * m_dDeviceUnitScale / wx;
        m_dScaleX = vx * m_dBaseScaleX / wx;
        m_dScaleY = vx * m_dBaseScaleY / wx;
    }
}

void CEmfConverter::SetWorldTransform(double eM11, double eM22)
{
    // Only the scale is used; a zero or non-finite one would make every
    // later point 0 or NaN.
    if (eM11 == 0 || eM22 == 0 || !std::isfinite(eM11) || !std::isfinite(eM22))
        return;
    const double fx = eM11 / m_dWorldScaleX, fy = eM22 / m_dWorldScaleY;
    if (!std::isfinite(fx) || !std::isfinite(fy))
        return;
    m_dUnitScale *= fx;
    m_dScaleX *= fx;
    m_dScaleY *= fy;
    m_dWorldScaleX = eM11;
    m_dWorldScaleY = eM22;
}

void CEmfConverter::Appended(int nIndex)
{
    if (nIndex < 0)
        throw std::bad_alloc();
}

CDPoint CEmfConverter::Scaled(double x, double y) const
{
    return CDPoint(x * m_dScaleX, y * m_dScaleY);
}

bool CEmfConverter::PlayStateRecord(const CEmfRecordReader& rec)
{
    switch (rec.Type()) {
    case kEmrSetMapMode:
        SetMapMode(rec.I32(8));
        return true;
    case kEmrSetWindowExtEx:
        m_nWindowExtX = rec.I32(8);
        m_nWindowExtY = rec.I32(12);
        UpdateExtentScales();
        return true;
    case kEmrSetViewportExtEx:
        m_nViewportExtX = rec.I32(8);
        m_nViewportExtY = rec.I32(12);
        UpdateExtentScales();
        return true;
    case kEmrSetWorldTransform:
        SetWorldTransform(rec.F32(8), rec.F32(20));
        return true;
    default:
        return false;
    }
}
