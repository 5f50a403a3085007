// CStaticBmp: a static control that shows a picture scaled to fit its client
// area, either a bitmap handed to it (bitmap mode, an empty path) or the
// picture file a path names, read through the engine's picture readers and
// the metafile player. Anything it cannot read leaves the button face.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Static.h"

class CBitmap;
class CDC;

class CStaticBmp : public CStatic {
public:
    // The file types, one bit each; a mask of them says which a caller lets
    // the control preview.
    enum {
        typeBmp = 1,
        typeJpeg = 2,
        typeGif = 4,
        typeEmf = 8,
        typeWmf = 16,
        typePng = 32,
        typeTiff = 64,
        typeTga = 128,
    };

    CStaticBmp() = default;
    ~CStaticBmp() override;
    CStaticBmp(const CStaticBmp&) = delete;
    CStaticBmp& operator=(const CStaticBmp&) = delete;

    // Takes pBitmap over (null: none) and deletes the bitmap held before,
    // its GDI object with it. A control with a window is repainted, so that
    // each new picture shows.
    void SetBitmap(CBitmap* pBitmap);
    CBitmap* GetBitmapObject() const { return m_pBitmap; }

    // The file to show (empty: bitmap mode) and its type bit (0: a type the
    // control cannot show, which says so). Not repainted.
    void SetPath(const CString& strPath, int nFileType);
    const CString& GetPath() const { return m_strPath; }
    int GetFileType() const { return m_nFileType; }
    // 0 shows the face alone.
    void SetShow(int bShow) { m_bShow = bShow; }
    int GetShow() const { return m_bShow; }

    // The type bit of a path's extension (A-Z folded), tried in the order
    // bmp, jpg, gif, emf, wmf, png, tif or tiff, tga: the first that matches
    // and whose bit is in nTypeMask; 0 otherwise.
    static int TypeFromPath(const CString& strPath, int nTypeMask);
    // Where a w × h bitmap goes in rcClient: unscaled and centred when it is
    // smaller both ways (bStretch false), else stretched to the full height
    // or width, keeping its proportions, and centred the other way.
    static CRect FitBitmap(int w, int h, const CRect& rcClient, bool& bStretch);
    // Where a metafile whose picture is rcPicture is played: rcClient inset
    // by one pixel, the picture scaled down or up to fit it and centred;
    // the whole inset rectangle when either has no area.
    static CRect FitMetafile(const CRect& rcPicture, const CRect& rcClient);

    // Paints the face and the picture into rcClient of pDC, as WM_PAINT does.
    void Paint(CDC* pDC, const CRect& rcClient);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void PaintFile(CDC* pDC, const CRect& rcClient);

    CString m_strPath;
    int m_bShow = 1;
    int m_nFileType = -1;
    CBitmap* m_pBitmap = nullptr;  // owned
};
