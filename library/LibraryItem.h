// CLibraryItem: one item of a shape library, its name (shown in the library
// bar), its second text (the description) and the master shape it hands
// out, which the item owns.
#pragma once

#include <memory>

#include "platform/base/String.h"

class CPaint;

class CLibraryItem {
public:
    CLibraryItem();
    ~CLibraryItem();
    CLibraryItem(const CLibraryItem&) = delete;
    CLibraryItem& operator=(const CLibraryItem&) = delete;

    // The master; null until one is set.
    CPaint* GetShape() const { return m_pShape.get(); }
    // Takes the master, deleting the one held before.
    void SetShape(std::unique_ptr<CPaint> pShape);

    CString m_strName;
    CString m_strText;

private:
    std::unique_ptr<CPaint> m_pShape;
};
