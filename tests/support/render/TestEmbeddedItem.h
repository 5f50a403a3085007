// The embedded object's item of the tests: it keeps bytes, a picture (one
// colour that it paints over the rectangle it is given) and its extents,
// can be told to fail its drawing or the writing of its data, and logs every
// call. Its host makes items,
// reads them back from their data (or fails when told to), keeps the deleted
// ones until it goes, and counts its undo steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/EmbeddedItem.h"

class CTestItemHost;

class CTestEmbeddedItem final : public CEmbeddedItem {
public:
    explicit CTestEmbeddedItem(CTestItemHost& host)
        : m_Host(host)
    {
    }
    ~CTestEmbeddedItem() = default;

    BOOL Draw(CDC* pDC, const RECT& rect, int nAspect = -1) override;
    BOOL GetExtent(SIZE& size, int nAspect) override;
    BOOL GetIconicExtent(SIZE& size) override;
    int GetDrawAspect() const override;
    RECT GetPositionRect() const override;
    void SetPositionRect(const RECT& rect) override;
    void Delete() override;
    void WriteData(CArchive& ar) override;
    int DoVerb(int nVerb) override;

    // Reads what WriteData wrote.
    void ReadData(CArchive& ar);
    // The log as one string, calls separated by "; ".
    std::string Calls() const;

    CString m_strBytes;
    CString m_strExtension = "txt";
    COLORREF m_Picture = RGB(0, 0, 255);
    SIZE m_Extent{0, 0};
    SIZE m_IconExtent{0, 0};
    int m_nAspect = kAspectContent;
    bool m_bFailDraw = false;
    // WriteData throws CArchiveException generic.
    bool m_bFailWrite = false;
    bool m_bDeleted = false;
    RECT m_Position{0, 0, 0, 0};
    mutable std::vector<std::string> m_Calls;

private:
    CTestItemHost& m_Host;
};

class CTestItemHost final : public CEmbeddedItemHost {
public:
    CTestItemHost() = default;
    ~CTestItemHost() = default;
    CTestItemHost(const CTestItemHost&) = delete;
    CTestItemHost& operator=(const CTestItemHost&) = delete;

    // A new item of the host with the bytes and the extent.
    CTestEmbeddedItem* NewItem(const CString& strBytes, SIZE extent);
    // Throws CArchiveException badSchema while m_bFailCreate is set.
    CEmbeddedItem* CreateItemFromData(CArchive& ar) override;
    BOOL BeginItemUndoStep() override;
    void EndItemUndoStep() override { ++m_nUndoStepsEnded; }
    // The item leaves the live list for the deleted one.
    void OnDeleted(CTestEmbeddedItem* pItem);

    std::vector<std::unique_ptr<CTestEmbeddedItem>> m_Items;
    std::vector<std::unique_ptr<CTestEmbeddedItem>> m_Deleted;
    bool m_bFailCreate = false;
    // What BeginItemUndoStep answers, and the steps begun and ended.
    BOOL m_bRecordsUndo = FALSE;
    int m_nUndoStepsBegun = 0;
    int m_nUndoStepsEnded = 0;
};
