// CFileAlias: the shared ownership of alias blocks. A block belongs to one
// share object, which every record holding the block points to; the share
// frees the block when the last record lets it go.
#include "dialogs/FileAlias.h"

#include <map>

#include "platform/base/GlobalMemory.h"

// Owns one global memory block.
class CFileAliasShare {
public:
    explicit CFileAliasShare(HGLOBAL hBlock)
        : m_hBlock(hBlock)
    {
    }
    ~CFileAliasShare();
    CFileAliasShare(const CFileAliasShare&) = delete;
    CFileAliasShare& operator=(const CFileAliasShare&) = delete;

    HGLOBAL Block() const { return m_hBlock; }

private:
    HGLOBAL m_hBlock = nullptr;  // owned
};

namespace {

// The live share of every block a record holds, so that a handle passed from
// one record to another by SetFileAlias is shared, never freed twice. Used
// on the user-interface thread only.
std::map<HGLOBAL, std::weak_ptr<CFileAliasShare>>& LiveShares()
{
    static auto* shares = new std::map<HGLOBAL, std::weak_ptr<CFileAliasShare>>;
    return *shares;
}

}  // namespace

CFileAliasShare::~CFileAliasShare()
{
    LiveShares().erase(m_hBlock);
    GlobalFree(m_hBlock);
}

CFileAlias& CFileAlias::operator=(const CFileAlias& other)
{
    m_pShare = other.m_pShare;
    return *this;
}

CFileAlias::~CFileAlias()
{
    DisposeAliasHandle();
}

HGLOBAL CFileAlias::GetFileAlias()
{
    return m_pShare ? m_pShare->Block() : nullptr;
}

void CFileAlias::SetFileAlias(HGLOBAL hBlock)
{
    if (hBlock == GetFileAlias())
        return;
    if (hBlock == nullptr) {
        DisposeAliasHandle();
        return;
    }
    auto& shares = LiveShares();
    auto found = shares.find(hBlock);
    std::shared_ptr<CFileAliasShare> pShare = found != shares.end() ? found->second.lock() : nullptr;
    if (!pShare) {
        pShare = std::make_shared<CFileAliasShare>(hBlock);
        shares[hBlock] = pShare;
    }
    m_pShare = std::move(pShare);
}

void CFileAlias::MakeAlias(const CString&)
{
    DisposeAliasHandle();
}

void CFileAlias::DisposeAliasHandle()
{
    m_pShare.reset();
}
