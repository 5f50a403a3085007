// CStringList: the class library's doubly linked list of CString values.
// AddHead, AddTail, InsertBefore, InsertAfter, SetAt and Find also take plain
// C strings; Find compares case-sensitively.
#pragma once

#include "platform/base/String.h"
#include "platform/base/TypedList.h"

class CStringList : public CList<CString, const CString&> {
public:
    CStringList() = default;
    explicit CStringList(int nBlockSize)
        : CList(nBlockSize)
    {
    }
};

extern template class CList<CString, const CString&>;
