// CGroupOwnHandlesScope: while a group takes its own repaint area, its
// handle update leaves its members alone: the group invalidates each member
// next, and each makes its own handles then.
#pragma once

class CGroup;

class CGroupOwnHandlesScope {
public:
    explicit CGroupOwnHandlesScope(const CGroup* pGroup)
        : m_pPrevious(Current())
    {
        Current() = pGroup;
    }
    ~CGroupOwnHandlesScope() { Current() = m_pPrevious; }
    CGroupOwnHandlesScope(const CGroupOwnHandlesScope&) = delete;
    CGroupOwnHandlesScope& operator=(const CGroupOwnHandlesScope&) = delete;

    // The group whose handle update is to skip its members, or null.
    static const CGroup*& Current()
    {
        static const CGroup* pCurrent = nullptr;
        return pCurrent;
    }

private:
    const CGroup* m_pPrevious;
};
