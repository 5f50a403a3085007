// Helpers the client item's modules share: the contents an item is made of
// before it takes them over, pictures as enhanced metafiles, and the icon a
// package is drawn as.
#pragma once

#include <vector>

#include "platform/ole/OleClientItem.h"

struct COleClientItem::Contents {
    ItemKind kind = kindNone;
    std::vector<BYTE> data;
    CString strTypeName;
    CString strExtension;
    CString strFileName;
    HENHMETAFILE hPicture = nullptr;  // owned until adopted
    HENHMETAFILE hIcon = nullptr;     // owned until adopted
    SIZE sizeContent = {0, 0};
    bool bContentExtent = false;
    DVASPECT nDrawAspect = DVASPECT_CONTENT;

    Contents() = default;
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;
    ~Contents();
};

namespace platform {

// A metafile's frame as an extent in HIMETRIC; FALSE for an empty frame.
bool EnhMetaFileExtent(HENHMETAFILE hemf, SIZE& size);
// The icon of a package: a page with a folded corner and the file's name
// beneath it, recorded as an enhanced metafile. Null when it cannot be made.
HENHMETAFILE MakePackageIcon(const CString& strLabel);
// The bitmap's pixels as an enhanced metafile framed by their size at the
// screen's resolution; null for no bitmap or one too large for an item.
HENHMETAFILE PictureFromBitmap(HBITMAP hbm);
// The picture as a new CF_METAFILEPICT block (MM_ANISOTROPIC, extent in
// HIMETRIC) the caller frees with its metafile; null when it cannot be made.
HGLOBAL MetaFilePictFromPicture(HENHMETAFILE hemf, const SIZE& extent);
// A CF_METAFILEPICT block's picture as an enhanced metafile whose frame is
// the block's extent; null for a block that is not sound or has no
// positive extent. The block stays the caller's.
HENHMETAFILE PictureFromMetaFilePict(HGLOBAL hMetaPict);
// Gives the item the icon of a package labelled with the text (an item
// shown as an icon that has none of its own); FALSE when none was made.
BOOL GiveLabelledIcon(COleClientItem& item, const CString& strLabel);
// The metafile's bytes; empty for none.
std::vector<BYTE> EnhMetaFileBytes(HENHMETAFILE hemf);

}  // namespace platform
