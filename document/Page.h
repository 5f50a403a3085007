// CPage: one drawing sheet of a document. It owns the page's root group
// (object id 0), whose members are the page's shapes, hands out the shapes'
// ids (through CPageBase) and keeps the slot of its dependency registry.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/cells/PageBase.h"
#include "engine/shapes/Group.h"
#include "platform/base/String.h"

// FIXME: recalculation (queueing, begin and end of a run, shape updates),
// the change flags, the fit-to-pages factor and the rebuild of the free ids
// after loading come with the dependency registry and the document.
class CPage : public CPageBase {
public:
    // No root group yet: the creator attaches a new empty group.
    CPage();
    // Deletes the root group and with it every shape of the page.
    ~CPage() override;

    CGroup* GetRootGroup() const override { return m_pRoot.get(); }
    // Attaches the root group (the page owns it); the old one is deleted.
    void SetRootGroup(std::unique_ptr<CGroup> pRoot);

    int32_t GetPageNumber() const { return m_PageNumber; }
    void SetPageNumber(int32_t nNumber) { m_PageNumber = nNumber; }
    // A copy of the page name; empty means the default name.
    CString GetName() const { return m_Name; }
    void SetName(const CString& strName) { m_Name = strName; }
    int32_t GetID() const { return m_ID; }
    void SetID(int32_t nID) { m_ID = nID; }
    BOOL IsInitialized() const { return m_Initialized ? TRUE : FALSE; }
    void SetInitialized(BOOL bInitialized) { m_Initialized = bInitialized ? 1 : 0; }
    double GetExtentScale() const { return m_ExtentScale; }

private:
    std::unique_ptr<CGroup> m_pRoot;
    int32_t m_PageNumber = 0;
    CString m_Name;
    int32_t m_Initialized = 0;
    int32_t m_UpdateLock = 0;
    int32_t m_NeedsUpdate = 0;
    int32_t m_Changed = 0;
    int32_t m_ID = -1;
    double m_ExtentScale = 1.0;
};
