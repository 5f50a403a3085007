// Playing EMF records into a DC through the DC's own calls, so that playing
// into a recording DC records. The player keeps the metafile's mapping (page
// mapping and world transform) and maps every coordinate, composed with the
// stretch of the frame onto the target rectangle, into the target's logical
// units; pens and fonts are made at selection for the scale in force.
#include "platform/gdi/EmfPlayerInternal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/CodePage.h"
#include "platform/gdi/GdiDib.h"

namespace platform::gdi {

namespace {

}  // namespace

// ---------------------------------------------------------------------------
// The player
// ---------------------------------------------------------------------------

EmfPlayer::EmfPlayer(HDC hdc)
    : m_hdc(hdc)
{
}

EmfPlayer::~EmfPlayer()
{
    if (m_nSaved > 0)
        RestoreDC(m_hdc, m_nSaved);
    for (Entry& e : m_table)
        Release(e);
    for (HGDIOBJ h : m_graveyard)
        DeleteObject(h);
    if (m_hInitialClip)
        DeleteObject(m_hInitialClip);
}

void EmfPlayer::Release(Entry& e)
{
    if (e.hObject)
        m_graveyard.push_back(e.hObject);
    if (e.hRealized && e.hRealized != e.hObject)
        m_graveyard.push_back(e.hRealized);
    e = Entry();
}

bool EmfPlayer::PxPerMm(const ENHMETAHEADER& header, double& x, double& y)
{
    const double mmX = header.szlMicrometers.cx > 0 ? header.szlMicrometers.cx / 1000.0
                                                    : header.szlMillimeters.cx;
    const double mmY = header.szlMicrometers.cy > 0 ? header.szlMicrometers.cy / 1000.0
                                                    : header.szlMillimeters.cy;
    if (mmX <= 0 || mmY <= 0 || header.szlDevice.cx <= 0 || header.szlDevice.cy <= 0)
        return false;
    x = header.szlDevice.cx / mmX;
    y = header.szlDevice.cy / mmY;
    return true;
}

void EmfPlayer::Begin(const ENHMETAHEADER& header, const Affine& frameToTarget, const PageMapping& start)
{
    m_nSaved = SaveDC(m_hdc);
    m_table.assign(std::min<size_t>(header.nHandles, kMaxEmfHandles), Entry());
    m_frame = frameToTarget;
    m_page = start;
    if (!PxPerMm(header, m_pxPerMmX, m_pxPerMmY))
        m_pxPerMmX = m_pxPerMmY = 96 / 25.4;
    if (header.szlDevice.cx > 0 && header.szlDevice.cy > 0 && header.szlMillimeters.cx > 0
        && header.szlMillimeters.cy > 0) {
        // The fixed modes scale as on the reference DC itself: its pixels
        // over its whole millimetres.
        m_refPx = header.szlDevice, m_refMm = header.szlMillimeters;
        m_pxPerMmX = double(m_refPx.cx) / m_refMm.cx;
        m_pxPerMmY = double(m_refPx.cy) / m_refMm.cy;
    }
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(m_hdc, clip) == 1)
        m_hInitialClip = clip;
    else
        DeleteObject(clip);
    Update();
}

void EmfPlayer::BeginOnDCMapping(const ENHMETAHEADER& header)
{
    m_bDCMapping = true;
    Begin(header, Affine(), PageMapping());
}

void EmfPlayer::Update()
{
    m_t = m_world.Then(m_page.Page(m_pxPerMmX, m_pxPerMmY)).Then(m_frame);
    m_bAxis = std::fabs(m_t.m12) < 1e-12 && std::fabs(m_t.m21) < 1e-12;
    m_bUsable = m_t.Invertible();
}

POINT EmfPlayer::Pt(double x, double y) const
{
    return POINT{RoundL(m_t.m11 * x + m_t.m21 * y + m_t.dx), RoundL(m_t.m12 * x + m_t.m22 * y + m_t.dy)};
}

double EmfPlayer::ScaleX() const
{
    return std::hypot(m_t.m11, m_t.m12);
}

double EmfPlayer::ScaleY() const
{
    return std::hypot(m_t.m21, m_t.m22);
}

// The angle the transform turns the x axis by, counter-clockwise on screen,
// in tenths of a degree.
int EmfPlayer::Turn() const
{
    if (m_bAxis)
        return m_t.m11 < 0 ? 1800 : 0;
    return int(std::lround(std::atan2(-m_t.m12, m_t.m11) * 1800 / std::numbers::pi));
}

bool EmfPlayer::Play(const uint8_t* data, size_t size)
{
    EmfWalker walker;
    if (!walker.Open(data, size))
        return false;
    EmfRecord rec;
    bool ok = true;
    bool first = true;
    while (walker.Next(rec)) {
        if (first) {
            first = false;
            continue;  // the header
        }
        if (rec.type == emr::EOF_)
            return ok;
        if (!walker.CheckRecord(rec) || !Record(rec))
            ok = false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------

EmfPlayer::Entry* EmfPlayer::Slot(uint32_t index)
{
    return index > 0 && index < m_table.size() ? &m_table[index] : nullptr;
}

HGDIOBJ EmfPlayer::Realize(Entry& e)
{
    if (e.kind == Entry::kObject)
        return e.hObject;
    const double sx = ScaleX(), sy = ScaleY();
    const int turn = Turn();
    if (e.hRealized && e.dScaleX == sx && e.dScaleY == sy && e.nTurn == turn)
        return e.hRealized;
    if (e.hRealized)
        m_graveyard.push_back(e.hRealized);
    e.hRealized = nullptr;
    if (e.kind == Entry::kPen) {
        // A width of 0 stays one pixel; others scale with the mapping.
        const int width = e.pen.lopnWidth.x == 0 ? 0 : std::max(1, int(RoundL(e.pen.lopnWidth.x * sx)));
        if (e.bExtPen) {
            LOGBRUSH lb{BS_SOLID, e.pen.lopnColor, 0};
            e.hRealized = ExtCreatePen(e.pen.lopnStyle, DWORD(width), &lb, 0, nullptr);
        } else {
            e.hRealized = CreatePen(int(e.pen.lopnStyle), width, e.pen.lopnColor);
        }
    } else if (e.kind == Entry::kFont) {
        LOGFONT lf = e.font;
        lf.lfHeight = RoundL(lf.lfHeight * sy);
        if (e.font.lfHeight != 0 && lf.lfHeight == 0)
            lf.lfHeight = e.font.lfHeight < 0 ? -1 : 1;
        lf.lfWidth = RoundL(std::fabs(lf.lfWidth * sx));
        if (m_t.m11 * m_t.m22 - m_t.m12 * m_t.m21 < 0 && !m_bAxis)
            lf.lfEscapement = -lf.lfEscapement;
        lf.lfEscapement = (lf.lfEscapement + (m_bAxis ? 0 : turn)) % 3600;
        lf.lfOrientation = lf.lfEscapement;
        e.hRealized = CreateFontIndirect(&lf);
    }
    e.dScaleX = sx;
    e.dScaleY = sy;
    e.nTurn = turn;
    return e.hRealized;
}

bool EmfPlayer::Select(uint32_t index)
{
    if (index & kStockIndexFlag) {
        const uint32_t stock = index & ~kStockIndexFlag;
        if (stock > DEFAULT_GUI_FONT || stock == 9)
            return false;
        HGDIOBJ h = GetStockObject(int(stock));
        if (!h)
            return false;
        if (stock == DEFAULT_PALETTE)
            return SelectPalette(m_hdc, static_cast<HPALETTE>(h), FALSE) != nullptr;
        SelectObject(m_hdc, h);
        return true;
    }
    Entry* e = Slot(index);
    if (!e || e->kind == Entry::kNone)
        return false;
    HGDIOBJ h = Realize(*e);
    if (!h)
        return false;
    if (GetObjectType(h) == OBJ_PAL)
        return false;
    if (e->kind == Entry::kPen)
        m_selectedPen = index;
    else if (e->kind == Entry::kFont)
        m_selectedFont = index;
    return SelectObject(m_hdc, h) != nullptr;
}

void EmfPlayer::Reselect()
{
    // The mapping changed: the selected pen and font are made again for it.
    if (Entry* e = Slot(m_selectedPen); e && e->kind == Entry::kPen)
        SelectObject(m_hdc, Realize(*e));
    if (Entry* e = Slot(m_selectedFont); e && e->kind == Entry::kFont)
        SelectObject(m_hdc, Realize(*e));
}

bool EmfPlayer::Store(uint32_t index, Entry e)
{
    Entry* slot = Slot(index);
    if (!slot) {
        Entry tmp = e;
        Release(tmp);
        return false;
    }
    if (slot->kind != Entry::kNone)
        Release(*slot);
    *slot = e;
    return true;
}

bool EmfPlayer::Delete(uint32_t index)
{
    Entry* e = Slot(index);
    if (!e)
        return false;
    if (index == m_selectedPen)
        m_selectedPen = 0;
    if (index == m_selectedFont)
        m_selectedFont = 0;
    // Objects still selected are freed when playing ends.
    Release(*e);
    return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* rc)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    if (!obj || !rc || !DCFromHandle(hdc))
        return FALSE;
    EmfWalker walker;
    if (!walker.Open(obj->m_bytes.data(), obj->m_bytes.size()))
        return FALSE;
    const ENHMETAHEADER& h = walker.Header();
    double px, py;
    if (!EmfPlayer::PxPerMm(h, px, py))
        return FALSE;
    // The frame, in the reference's pixels, stretched onto the rectangle.
    const double fl = h.rclFrame.left * px / 100, fr = h.rclFrame.right * px / 100;
    const double ft = h.rclFrame.top * py / 100, fb = h.rclFrame.bottom * py / 100;
    if (fr - fl <= 0 || fb - ft <= 0 || rc->right == rc->left || rc->bottom == rc->top)
        return FALSE;
    Affine frame;
    frame.m11 = (double(rc->right) - rc->left) / (fr - fl);
    frame.m22 = (double(rc->bottom) - rc->top) / (fb - ft);
    frame.dx = rc->left - fl * frame.m11;
    frame.dy = rc->top - ft * frame.m22;
    // The player maps every coordinate itself and rounds it in the target's
    // units, where drawing under the same transform rounds once on the device
    // (docs/platform.md, Playing). Handing the frame and the metafile's
    // mapping to the DC's world transform would make text, arcs, regions,
    // clips and blits under a scaling or turning frame draw exactly as the DC
    // draws them, but needs the advanced graphics mode on the target.
    EmfPlayer player(hdc);
    player.Begin(h, frame, PageMapping());
    return player.Play(obj->m_bytes.data(), obj->m_bytes.size());
}
