// CPtrList: the class library's doubly linked list of untyped pointers, the
// base of CTypedPtrList.
#pragma once

#include "platform/base/TypedList.h"

class CPtrList : public CList<void*, void*> {
public:
    CPtrList() = default;
    explicit CPtrList(int nBlockSize)
        : CList(nBlockSize)
    {
    }
};

extern template class CList<void*, void*>;
