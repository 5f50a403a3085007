// A list indexed by number whose entries are made when first asked for: the
// import's tables of names and hyperlinks, which a file may fill in any
// order.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/shapes/Hyperlink.h"
#include "platform/base/String.h"
#include "xml/XmlExceptions.h"

template <class T>
class CPtrVector {
public:
    // The entry at nIndex: the list grows with empty slots up to nIndex + 1,
    // and an empty slot gets a new default entry. A negative index or an
    // allocation that fails throws ErrMemAlloc.
    T& GetAt(int nIndex)
    {
        if (nIndex < 0)
            throw ErrMemAlloc();
        const auto n = static_cast<std::size_t>(nIndex);
        try {
            if (m_Items.size() < n + 1)
                m_Items.resize(n + 1);
            if (!m_Items[n])
                m_Items[n] = std::make_unique<T>();
        } catch (const std::bad_alloc&) {
            throw ErrMemAlloc();
        }
        return *m_Items[n];
    }

    std::size_t GetSize() const { return m_Items.size(); }
    // The entry, or null for a slot never filled or outside the list.
    T* Find(int nIndex) const
    {
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_Items.size())
            return nullptr;
        return m_Items[static_cast<std::size_t>(nIndex)].get();
    }

private:
    std::vector<std::unique_ptr<T>> m_Items;
};

class CStringVector : public CPtrVector<CString> {
public:
    CString& GetStringAt(int nIndex) { return GetAt(nIndex); }
};

class CHyperlinkVector : public CPtrVector<CHyperlink> {
public:
    CHyperlink& GetHyperlinkAt(int nIndex) { return GetAt(nIndex); }
};
