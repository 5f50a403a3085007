// CFileAlias: the alias record that travels beside a file path in documents
// and settings. It carries a block only when one was read from a stored
// document, and the archive stream writes back exactly what it read.
#pragma once

#include <memory>

#include "engine/cells/FileAliasBlock.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFileAliasShare;

class CFileAlias : public CFileAliasBlock {
public:
    CFileAlias() = default;
    // Copies share the block: both records return the same handle, and the
    // block lives until the last record holding it lets it go.
    CFileAlias(const CFileAlias& other) = default;
    CFileAlias& operator=(const CFileAlias& other);
    // Lets go of this record's share (DisposeAliasHandle).
    ~CFileAlias() override;

    // The alias block (a global memory block), or null when there is none.
    HGLOBAL GetFileAlias() override;
    // Takes the block over; it is freed when the last record holding it lets
    // it go. A block that another record already holds is shared with it,
    // not owned twice.
    void SetFileAlias(HGLOBAL hBlock) override;

    // Called whenever the path the alias stands for is set or changed. No
    // alias data is built on this system: the record drops its block and
    // holds null afterwards.
    void MakeAlias(const CString& strPath);
    // Lets go of this record's share of the block; the record holds null.
    // Other records sharing the block keep it.
    void DisposeAliasHandle();

private:
    std::shared_ptr<CFileAliasShare> m_pShare;  // null when the record holds no block
};
