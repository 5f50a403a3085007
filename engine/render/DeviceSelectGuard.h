// A scoped guard for the pen, brush and line pattern selected through a
// drawing device: whatever a drawing routine selects is put back when it
// leaves, however it leaves. Declare the guard after the pens and brushes
// it selects: they must outlive it.
#pragma once

class CBrush;
class CDrawDevice;
class CPen;

class CDeviceSelectGuard {
public:
    explicit CDeviceSelectGuard(CDrawDevice* pDevice);
    ~CDeviceSelectGuard();
    CDeviceSelectGuard(const CDeviceSelectGuard&) = delete;
    CDeviceSelectGuard& operator=(const CDeviceSelectGuard&) = delete;

    // Each selection of a kind keeps the object that was there before the
    // first one, which the destructor restores. The pen selections answer
    // the pen the device held before this call.
    CPen* SelectPen(CPen* pPen);
    // SelectPen through the device's SelectPenWidth, which also takes the
    // pen's width as the device's; the restore is a plain SelectPen.
    CPen* SelectPenWidth(CPen* pPen);
    void SelectBrush(CBrush* pBrush);
    void SetLinePattern(int nPattern);

private:
    // The pen from before the first selection is the one restored.
    CPen* KeepPen(CPen* pPrevious);

    CDrawDevice* m_pDevice = nullptr;  // not owned
    CPen* m_pOldPen = nullptr;         // not owned
    CBrush* m_pOldBrush = nullptr;     // not owned
    int m_nOldPattern = 0;
    bool m_bPen = false;
    bool m_bBrush = false;
    bool m_bPattern = false;
};
