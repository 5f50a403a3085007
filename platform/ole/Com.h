// Component-object basics the program's OLE code is written against: result
// codes, interface identities and reference counting. Interfaces are abstract
// C++ classes; identities are GUIDs compared by value. Everything lives in
// this process: there are no proxies, apartments or class factories.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/base/WinTypes.h"

using HRESULT = int32_t;
using SCODE = HRESULT;

constexpr HRESULT MakeHResult(uint32_t code)
{
    return static_cast<HRESULT>(code);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003u);
constexpr HRESULT E_ABORT = MakeHResult(0x80004004u);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005u);
constexpr HRESULT E_HANDLE = MakeHResult(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// The root of every interface. A holder that keeps an interface calls AddRef;
// the last Release destroys the object.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
extern const IID IID_IUnknown;

// Reference counting for an object of ours that implements one or more
// interfaces: derive from the interfaces and from this, and forward AddRef and
// Release to it. Objects start with one reference, owned by their creator.
class CRefCount {
public:
    ULONG AddRefCount() { return ++m_refs; }
    // Answers the count left; the caller deletes the object when it is 0.
    ULONG ReleaseCount() { return --m_refs; }
    ULONG Count() const { return m_refs; }

private:
    ULONG m_refs = 1;
};

// An owning interface pointer: releases what it holds.
template <class T>
class CComPtr {
public:
    CComPtr() = default;
    // Takes over a reference the caller already holds.
    static CComPtr Adopt(T* p)
    {
        CComPtr r;
        r.m_p = p;
        return r;
    }
    // Adds a reference of its own.
    explicit CComPtr(T* p)
        : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CComPtr(const CComPtr& o)
        : CComPtr(o.m_p)
    {
    }
    CComPtr(CComPtr&& o) noexcept
        : m_p(std::exchange(o.m_p, nullptr))
    {
    }
    CComPtr& operator=(CComPtr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~CComPtr() { Reset(); }

    void Reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // Gives up the reference to the caller.
    T* Detach() { return std::exchange(m_p, nullptr); }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out-parameters: releases what is held and answers the slot.
    T** Receive()
    {
        Reset();
        return &m_p;
    }

private:
    T* m_p = nullptr;
};
