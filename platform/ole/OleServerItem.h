// COleServerItem: the data side of an item this program offers to others:
// its data source (delayed formats rendered through the item), the data it
// puts on the clipboard ("Embed Source", "Object Descriptor" and a metafile
// picture drawn through OnDraw) and its extent. Derived items draw and write
// their own data.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Geometry.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataSource.h"

class CDC;
class CFile;

// Screen pixels to HIMETRIC (0.01 mm) at the screen's resolution, rounded
// and kept in the int range: the sizes an object descriptor and an in-place
// position give.
SIZE ScreenPixelsToHimetric(LONG cx, LONG cy);

class COleServerItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleServerItem)
public:
    // bAutoDelete: the item may be deleted by whoever holds it last (the
    // caller then never deletes it itself); kept for the callers.
    explicit COleServerItem(BOOL bAutoDelete = TRUE);
    // Takes the item's own data source off the clipboard if it is there.
    ~COleServerItem() override;
    COleServerItem(const COleServerItem&) = delete;
    COleServerItem& operator=(const COleServerItem&) = delete;

    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    // The name given in the "Object Descriptor" (empty: none).
    void SetFullUserTypeName(const CString& strName) { m_strTypeName = strName; }

    // The item's own data source: formats offered here (CF_METAFILEPICT
    // from the start) are rendered through the item's OnRender* when read.
    COleDataSource* GetDataSource() { return &m_dataSource; }

    // Puts the item's data on the clipboard (OnGetClipboardData). There is
    // no "Link Source": bIncludeLink changes nothing. Throws COleException
    // when the clipboard is held open elsewhere.
    void CopyToClipboard(BOOL bIncludeLink = FALSE);
    // A new data source (one reference, the caller's) holding what
    // GetClipboardData adds.
    virtual COleDataSource* OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize);
    // Adds to pDataSource: "Embed Source" (the item's Serialize into a
    // block), every format of the item's data source rendered now (so the
    // item may go before the data is read), and "Object Descriptor" with the
    // extent, offset (lpOffset) and type name.
    void GetClipboardData(COleDataSource* pDataSource, BOOL bIncludeLink = FALSE, LPPOINT lpOffset = nullptr,
                          LPSIZE lpSize = nullptr);
    // Drags the item's clipboard data (OnGetClipboardData, with the item
    // rectangle's size and the pointer's offset in it, both screen pixels)
    // through the drag loop and answers the drop effect. Without "Link
    // Source" DROPEFFECT_LINK is never added to the allowed effects.
    DROPEFFECT DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink = FALSE,
                          DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE,
                          LPCRECT lpRectStartDrag = nullptr);

    // Draws the item's content into pDC; rSize gets the size drawn
    // (HIMETRIC). OnDrawEx draws an aspect: the content through OnDraw,
    // others not (FALSE).
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    virtual BOOL OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize);
    // The item's extent in HIMETRIC for the aspect; FALSE (unknown) by
    // default.
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);

    // The data source's delayed rendering. The default renders
    // CF_METAFILEPICT in TYMED_MFPICT from OnDrawEx at the extent, and
    // leaves the rest to OnRenderGlobalData and OnRenderFileData (FALSE by
    // default).
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);

    // A metafile picture of the aspect drawn through OnDrawEx, into
    // lpStgMedium (TYMED_MFPICT). FALSE without an extent or when drawing
    // failed.
    BOOL GetMetafileData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    // The aspect drawn through OnDrawEx into an enhanced metafile framed by
    // the item's extent, which rSize receives (0 by 0 when it has none);
    // null without an extent or when the item cannot draw (a drawing that
    // throws draws nothing).
    HENHMETAFILE RecordPicture(DVASPECT nAspect, CSize& rSize);

private:
    // The item's data source: a member (never deleted by its last
    // reference) that renders through the item.
    class CItemDataSource final : public COleDataSource {
    public:
        explicit CItemDataSource(COleServerItem& item)
            : m_item(item)
        {
        }
        BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
        BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override;
        BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile) override;
        BOOL RenderByDefault(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
        {
            return COleDataSource::OnRenderData(lpFormatEtc, lpStgMedium);
        }

    protected:
        void OnFinalRelease() override {}

    private:
        COleServerItem& m_item;
    };

    HGLOBAL GetEmbedSourceBlock();
    HGLOBAL GetObjectDescriptorBlock(LPPOINT lpOffset, LPSIZE lpSize);
    void AddOtherClipboardData(COleDataSource* pDataSource);

    CItemDataSource m_dataSource;
    CString m_strTypeName;
    BOOL m_bAutoDelete;
};
