// The EMF player, private to the GDI: the metafile's mapping state, its
// object table and the record handlers. PlayEnhMetaFile, PlayMetaFile (through
// the WMF converter) and the tests' fuzz targets drive it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/MetafileInternal.h"

namespace platform::gdi {

class EmfPlayer {
public:
    explicit EmfPlayer(HDC hdc);
    // Puts the DC's state back and deletes the metafile's objects.
    ~EmfPlayer();
    EmfPlayer(const EmfPlayer&) = delete;
    EmfPlayer& operator=(const EmfPlayer&) = delete;

    // The reference device's pixels per millimetre (micrometres when the
    // header has them); false when the header gives no usable sizes.
    static bool PxPerMm(const ENHMETAHEADER& header, double& x, double& y);
    // Saves the DC; frameToTarget maps the reference's pixels to the
    // target's logical units, start is the mapping the records start from.
    void Begin(const ENHMETAHEADER& header, const Affine& frameToTarget, const PageMapping& start);
    // Saves the DC; the records' coordinates go to it unchanged and their
    // mapping records become the DC's own mapping calls.
    void BeginOnDCMapping(const ENHMETAHEADER& header);
    // Plays the records after the header up to EOF: false when one was damaged
    // (it was skipped) or the bytes do not chain.
    bool Play(const uint8_t* data, size_t size);

private:
    struct Entry {
        enum Kind { kNone, kObject, kPen, kFont };
        Kind kind = kNone;
        HGDIOBJ hObject = nullptr;  // brushes and palettes: made at creation
        LOGPEN pen{};               // pens and fonts: made at selection for the scale
        bool bExtPen = false;
        LOGFONT font{};
        HGDIOBJ hRealized = nullptr;
        double dScaleX = 0, dScaleY = 0;
        int nTurn = 0;
    };
    struct Saved {
        PageMapping page;
        Affine world;
        bool bClockwise = false;
    };

    bool Record(const EmfRecord& rec);
    bool Objects(const EmfRecord& rec, bool& handled);
    bool Figures(const EmfRecord& rec, bool& handled);
    bool Pixels(const EmfRecord& rec, bool& handled);
    bool Text(const EmfRecord& rec);
    bool Regions(const EmfRecord& rec, bool& handled);
    bool Mapping(const EmfRecord& rec, bool& handled);
    bool MappingOnDC(const EmfRecord& rec, bool& handled);

    void Update();
    POINT Pt(double x, double y) const;
    double ScaleX() const;
    double ScaleY() const;
    int Turn() const;
    bool Box(const RECT& in, RECT& out) const;  // axis-aligned transforms only
    bool Points(const EmfRecord& rec, size_t off, uint32_t count, bool small, std::vector<POINT>& out) const;
    bool ArcFigure(uint32_t type, const RECT& box, POINT start, POINT end);
    bool AngleArcFigure(POINT center, uint32_t radius, float start, float sweep);
    HRGN RegionOf(const EmfRecord& rec, size_t off, uint32_t cb, bool device) const;

    Entry* Slot(uint32_t index);
    HGDIOBJ Realize(Entry& e);
    bool Select(uint32_t index);
    void Reselect();
    bool Store(uint32_t index, Entry e);
    bool Delete(uint32_t index);
    void Release(Entry& e);

    HDC m_hdc = nullptr;
    int m_nSaved = 0;
    int m_nDepth = 0;  // the metafile's own SaveDC levels
    std::vector<Saved> m_saved;
    std::vector<Entry> m_table;
    std::vector<HGDIOBJ> m_graveyard;  // deleted when playing ends
    uint32_t m_selectedPen = 0;
    uint32_t m_selectedFont = 0;
    HRGN m_hInitialClip = nullptr;  // the target's clip when playing began
    Affine m_frame;
    Affine m_world;
    PageMapping m_page;
    Affine m_t;                 // world, page and frame together
    bool m_bDCMapping = false;  // mapping records go to the DC
    bool m_bAxis = true;
    bool m_bUsable = true;
    bool m_bClockwise = false;
    SIZE m_refPx{1024, 768};  // the reference device, for the fixed modes' extents
    SIZE m_refMm{271, 203};
    double m_pxPerMmX = 96 / 25.4;
    double m_pxPerMmY = 96 / 25.4;
};

}  // namespace platform::gdi
