// CVectorPictureMF: construction, identity, ownership of the metafile and
// copying.
#include "engine/shapes/VectorPictureMF.h"

#include <cstring>

#include "engine/shapes/ShapeCodes.h"

CVectorPictureMF::CVectorPictureMF()
{
    // The base constructor ran the base's InitDefaults.
    InitDefaults();
    // A metafile cannot be played turned or mirrored.
    SetProtectionBit(LOCK_ROTATE | LOCK_FLIP_X | LOCK_FLIP_Y, TRUE);
}

CVectorPictureMF::~CVectorPictureMF()
{
    // The base destructor clears the rest.
    ReleaseMetafile();
}

int CVectorPictureMF::GetType() const
{
    return SHAPE_METAFILE;
}

void CVectorPictureMF::InitDefaults()
{
    m_DblClick = 1;
}

void CVectorPictureMF::Clear()
{
    ReleaseMetafile();
    CPaint::Clear();
}

void CVectorPictureMF::ReleaseMetafile()
{
    if (m_Metafile != nullptr)
        DeleteEnhMetaFile(m_Metafile);
    m_Metafile = nullptr;
}

void CVectorPictureMF::TakeMetafile(HENHMETAFILE hMetafile)
{
    if (m_Metafile != nullptr && m_Metafile != hMetafile)
        DeleteEnhMetaFile(m_Metafile);
    m_Metafile = hMetafile;
}

void CVectorPictureMF::CopyFrom(const CVectorPictureMF& other)
{
    // Releasing first would lose the picture to be copied.
    if (&other == this)
        return;
    CPaint::CopyFrom(other);
    ReleaseMetafile();
    if (other.m_Metafile != nullptr)
        m_Metafile = CopyEnhMetaFile(other.m_Metafile, nullptr);
    std::memcpy(m_PlaceableHeader, other.m_PlaceableHeader, sizeof m_PlaceableHeader);
}

std::unique_ptr<CPaint> CVectorPictureMF::Clone() const
{
    return CloneByCopy(*this);
}
