// CFileAliasBlock: what the archive stream needs of a file alias, the record
// that travels beside a file path stored in a document. The dialog library's
// CFileAlias implements it; the stream cannot name that class because the
// dialog library is built on top of this one.
#pragma once

#include "platform/base/WinTypes.h"

class CFileAliasBlock {
public:
    virtual ~CFileAliasBlock() = default;
    // The alias's data as a global memory block owned by the alias, or null
    // when it holds none. The stream writes it and does not free it.
    virtual HGLOBAL GetFileAlias() = 0;
    // Hands a block read from a stream (or null) to the alias, which takes it
    // over.
    virtual void SetFileAlias(HGLOBAL hBlock) = 0;
};
