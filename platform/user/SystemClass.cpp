// The classes the platform declares (SystemClass.h) and their registration on
// first use. The declarations are process data, never reset; the registered
// classes are the window manager's and go with ResetWindowManager.
#include "platform/user/SystemClass.h"

#include <vector>

#include "platform/base/String.h"
#include "platform/user/UserInternal.h"

namespace platform::wm {
namespace {

struct DeclaredClass {
    WNDCLASSEX wc;  // its strings point into the two below
    CString strName;
    CString strMenuName;
    bool bMenuId = false;  // lpszMenuName is a resource id, kept as is
};

std::vector<DeclaredClass>& Declared()
{
    static std::vector<DeclaredClass> s_declared;
    return s_declared;
}

const DeclaredClass* FindDeclared(LPCTSTR name)
{
    if (name == nullptr || reinterpret_cast<uintptr_t>(name) <= 0xFFFF)
        return nullptr;  // an atom names a class only once it is registered
    for (const DeclaredClass& decl : Declared()) {
        if (CompareNoCaseAscii(decl.strName, name) == 0)
            return &decl;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<WindowClass> RegisterDeclaredClass(LPCTSTR name)
{
    const DeclaredClass* pDecl = FindDeclared(name);
    if (pDecl == nullptr)
        return nullptr;
    WNDCLASSEX wc = pDecl->wc;
    wc.lpszClassName = pDecl->strName;
    if (!pDecl->bMenuId)
        wc.lpszMenuName = pDecl->strMenuName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(pDecl->strMenuName);
    if (RegisterClassRecord(wc) == 0)
        return nullptr;
    return FindRegisteredClass(pDecl->strName);
}

}  // namespace platform::wm

BOOL platform::DeclareSystemClass(const WNDCLASSEX& wc)
{
    if (!wm::IsValidClass(wc) || wm::FindDeclared(wc.lpszClassName) != nullptr)
        return FALSE;
    wm::DeclaredClass decl;
    decl.wc = wc;
    decl.strName = wc.lpszClassName;
    decl.bMenuId = wc.lpszMenuName != nullptr && reinterpret_cast<uintptr_t>(wc.lpszMenuName) <= 0xFFFF;
    if (wc.lpszMenuName != nullptr && !decl.bMenuId)
        decl.strMenuName = wc.lpszMenuName;
    wm::Declared().push_back(decl);
    return TRUE;
}
