// CObject, the class library's root class, and CRuntimeClass, the record that
// names a class, its size, schema and base class. Records give IsKindOf its
// answer and create objects of a class by record or by name (a class that
// shows its record with DECLARE_DYNCREATE or DECLARE_SERIAL). Every record
// joins one process-wide list while its library is loaded.
#pragma once

#include "platform/base/WinTypes.h"

class CArchive;
class CObject;

// A class's record. Records are static data, filled by the IMPLEMENT_ macros
// before any code runs; nothing writes to them afterwards.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF for classes that are not serialised
    CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created
    CRuntimeClass* m_pBaseClass;      // null for CObject

    // A new object of the class (the caller owns it); null when the class
    // cannot be created. Out-of-memory throws CMemoryException.
    CObject* CreateObject() const;
    // TRUE for the class itself and every class derived from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The record of a loaded class with this exact (case-sensitive) name;
    // null when none is loaded.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    // A new object of the named class; null when no loaded class of that
    // name can be created.
    static CObject* CreateObject(LPCSTR lpszClassName);
};

class CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;
    // Classes that keep data in archives write and read it here; the root
    // has nothing to keep.
    virtual void Serialize(CArchive& ar);

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
};

namespace platform {

// Adds a record to the process-wide list for the lifetime of the object: the
// IMPLEMENT_ macros make one per class, so a class leaves the list when its
// library is unloaded.
class RuntimeClassRegistrar {
public:
    explicit RuntimeClassRegistrar(CRuntimeClass* pClass);
    ~RuntimeClassRegistrar();
    RuntimeClassRegistrar(const RuntimeClassRegistrar&) = delete;
    RuntimeClassRegistrar& operator=(const RuntimeClassRegistrar&) = delete;

private:
    CRuntimeClass* m_pClass;  // not owned
};

}  // namespace platform

// p as a pointer to class_name when the object is of that class or derived
// from it, else null.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object)                                                                 \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                 \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   wSchema, pfnNew, RUNTIME_CLASS(base_class_name)};         \
    static ::platform::RuntimeClassRegistrar s_registrar##class_name(RUNTIME_CLASS(class_name));             \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                       \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)
