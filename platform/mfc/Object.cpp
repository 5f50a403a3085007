// CObject and CRuntimeClass: kind tests, creation by record and by name, and
// the process-wide list of loaded class records.
#include "platform/mfc/Object.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/Verify.h"

namespace {

// The loaded records in the order their libraries registered them.
std::vector<CRuntimeClass*>& LoadedClasses()
{
    // Built on first use, since registrars in other source files may run before this file's
    // statics. It is complete before the first registrar is, so it is destroyed after them all.
    static std::vector<CRuntimeClass*> s_classes;
    return s_classes;
}

}  // namespace

// The null base ends the walk in IsDerivedFrom, and schema 0xFFFF makes IsSerializable return
// FALSE.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFFu, nullptr,
                                       nullptr};
static platform::RuntimeClassRegistrar s_registrarCObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so the test starts from the object's own class where that class
    // overrides it.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFFu ? TRUE : FALSE;
}

void CObject::Serialize(CArchive& /*ar*/)
{
}

CObject* CRuntimeClass::CreateObject() const
{
    // Without a creation function the class cannot be created by record or by name, and the result
    // is null.
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == nullptr)
        return FALSE;
    // The walk starts at this record, so a class counts as derived from itself. Records are
    // compared by address, not by name.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // When two records share a name, the one registered first is found.
    for (CRuntimeClass* p : LoadedClasses()) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    const CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != nullptr && pObject->IsKindOf(pClass))
        return pObject;
    return nullptr;
}

namespace platform {

RuntimeClassRegistrar::RuntimeClassRegistrar(CRuntimeClass* pClass)
    : m_pClass(pClass)
{
    VERIFY(pClass != nullptr);
    auto& classes = LoadedClasses();
    // A record already listed is not added again, so it keeps its first place in the order
    // FromName searches.
    if (std::find(classes.begin(), classes.end(), pClass) == classes.end())
        classes.push_back(pClass);
}

RuntimeClassRegistrar::~RuntimeClassRegistrar()
{
    auto& classes = LoadedClasses();
    // Takes the record out when its registrar goes, so FromName does not read a record whose
    // library has been unloaded.
    classes.erase(std::remove(classes.begin(), classes.end(), m_pClass), classes.end());
}

}  // namespace platform
