// CDropTracker: the target side of one drag. The target entered is kept as
// its registration and checked again before each call, so a window destroyed
// or a target revoked under a hovering drag is simply forgotten.
#include "platform/ole/DragDrop.h"

#include "platform/ole/DragDropInternal.h"

namespace platform {
namespace {

// Marks the tracker busy for the length of a call into a target.
class InTarget {
public:
    explicit InTarget(bool& bFlag)
        : m_bFlag(bFlag)
    {
        m_bFlag = true;
    }
    ~InTarget() { m_bFlag = false; }
    InTarget(const InTarget&) = delete;
    InTarget& operator=(const InTarget&) = delete;

private:
    bool& m_bFlag;
};

}  // namespace

CDropTracker::CDropTracker(IDataObject* pData, DWORD dwAllowed)
    : m_pData(pData)
    , m_dwAllowed(dwAllowed)
{
    if (m_pData != nullptr)
        m_pData->AddRef();
}

CDropTracker::~CDropTracker()
{
    // A destructor runs while an exception may be unwinding: the leave is
    // told, but what it throws goes no further.
    try {
        if (!m_bInTarget)
            LeaveTarget();
    } catch (...) {
    }
    if (m_pData != nullptr)
        m_pData->Release();
}

DWORD CDropTracker::Masked(DWORD effect) const
{
    return effect & (m_dwAllowed | DROPEFFECT_SCROLL);
}

bool CDropTracker::TargetStillThere()
{
    if (m_pTarget == nullptr)
        return false;
    if (ole::IsStillRegistered({m_hwndTarget, m_pTarget, m_nTargetSerial}))
        return true;
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_dwLastEffect = DROPEFFECT_NONE;
    return false;
}

void CDropTracker::LeaveTarget()
{
    if (!TargetStillThere())
        return;
    IDropTarget* pTarget = m_pTarget;
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_dwLastEffect = DROPEFFECT_NONE;
    InTarget busy(m_bInTarget);
    pTarget->DragLeave();
}

void CDropTracker::Leave()
{
    if (!m_bInTarget)
        LeaveTarget();
}

DWORD CDropTracker::Update(POINT ptScreen, DWORD keyState)
{
    // A nested loop inside a target's method may report the pointer again:
    // the target hears nothing until its method returns.
    if (m_bInTarget)
        return m_dwLastEffect;
    const auto entry = ole::FindDropTargetEntry(DropWindowAt(ptScreen));
    const bool bSame = entry && TargetStillThere() && entry->nSerial == m_nTargetSerial;
    if (!bSame)
        LeaveTarget();
    if (!entry) {
        m_dwLastEffect = DROPEFFECT_NONE;
        return DROPEFFECT_NONE;
    }
    POINTL pt{ptScreen.x, ptScreen.y};
    DWORD effect = m_dwAllowed;
    HRESULT hr = S_OK;
    {
        InTarget busy(m_bInTarget);
        if (bSame) {
            hr = entry->pTarget->DragOver(keyState, pt, &effect);
        } else {
            m_pTarget = entry->pTarget;
            m_hwndTarget = entry->hwnd;
            m_nTargetSerial = entry->nSerial;
            hr = entry->pTarget->DragEnter(m_pData, keyState, pt, &effect);
        }
    }
    // The target may have gone during its own call.
    if (!TargetStillThere())
        return DROPEFFECT_NONE;
    m_dwLastEffect = FAILED(hr) ? DROPEFFECT_NONE : Masked(effect);
    return m_dwLastEffect;
}

DWORD CDropTracker::Drop(POINT ptScreen, DWORD keyState)
{
    if (m_bInTarget)
        return DROPEFFECT_NONE;
    // Released over another target than the one last told: enter it first.
    const auto entry = ole::FindDropTargetEntry(DropWindowAt(ptScreen));
    if (!entry || !TargetStillThere() || entry->nSerial != m_nTargetSerial)
        Update(ptScreen, keyState);
    if (!TargetStillThere())
        return DROPEFFECT_NONE;
    if ((m_dwLastEffect & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE) {
        LeaveTarget();
        return DROPEFFECT_NONE;
    }
    IDropTarget* pTarget = m_pTarget;
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_dwLastEffect = DROPEFFECT_NONE;
    POINTL pt{ptScreen.x, ptScreen.y};
    DWORD effect = m_dwAllowed;
    HRESULT hr = S_OK;
    {
        InTarget busy(m_bInTarget);
        hr = pTarget->Drop(m_pData, keyState, pt, &effect);
    }
    return FAILED(hr) ? DROPEFFECT_NONE : Masked(effect) & ~DROPEFFECT_SCROLL;
}

}  // namespace platform
