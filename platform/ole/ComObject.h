// The IUnknown side of the platform's own component objects: QueryInterface
// over a fixed list of interface ids, and reference counting for an object
// on the heap (its last Release deletes it) or for an interface its owner
// keeps as a member (references do not own it).
#pragma once

#include "platform/ole/Com.h"

// An object that implements Interface and answers QueryInterface for
// IUnknown and each of Iids (Interface's own id and those of the interfaces
// it derives from) with Interface, adding a reference for the caller; any
// other id gives E_NOINTERFACE and null.
template <class Interface, const IID&... Iids>
class CComInterfaceBase : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || ((riid == Iids) || ...)) {
            *ppv = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
};

// An object on the heap. It starts with one reference, owned by its creator;
// the last Release calls OnFinalRelease and deletes it.
template <class Interface, const IID&... Iids>
class CComObjectBase : public CComInterfaceBase<Interface, Iids...> {
public:
    ULONG AddRef() override { return m_refs.AddRefCount(); }
    ULONG Release() override
    {
        const ULONG left = m_refs.ReleaseCount();
        if (left == 0) {
            OnFinalRelease();
            delete this;
        }
        return left;
    }

protected:
    CComObjectBase() = default;
    ~CComObjectBase() override = default;
    // What the object does as its last reference goes, before it is deleted.
    virtual void OnFinalRelease() {}

private:
    CRefCount m_refs;
};

// An interface its owner keeps as a member: AddRef and Release count the
// holders but own nothing; the interface lives as long as its owner.
template <class Interface, const IID&... Iids>
class CComMemberBase : public CComInterfaceBase<Interface, Iids...> {
public:
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }

private:
    ULONG m_nRefs = 0;
};
