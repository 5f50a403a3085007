// Reference counting through interface pointers, and result-code tests.

#include <gtest/gtest.h>

#include "platform/ole/Com.h"

namespace {

// Lives on the heap and deletes itself when its last reference goes, adding one to the caller's
// counter, which has to outlive it. A counter of 1 shows one deletion; 2 would show a double
// release.
struct CountedObject : IUnknown {
    CRefCount refs;
    int* deleted;
    explicit CountedObject(int* d)
        : deleted(d)
    {
    }
    ~CountedObject() override { ++*deleted; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown)
            return *ppv = nullptr, E_NOINTERFACE;
        AddRef();
        *ppv = this;
        return S_OK;
    }
    ULONG AddRef() override { return refs.AddRefCount(); }
    ULONG Release() override
    {
        // The count is kept in a local because refs is gone after the delete.
        ULONG left = refs.ReleaseCount();
        if (left == 0)
            delete this;
        return left;
    }
};

TEST(ComTest, PointersReleaseWhatTheyHoldExactlyOnce)
{
    int deleted = 0;
    {
        // Adopt takes over the reference the object is born with and adds none. The copy adds one,
        // the move only passes it on, and QueryInterface adds one for its caller. That leaves
        // held, moved and queried: 3.
        auto held = CComPtr<IUnknown>::Adopt(new CountedObject(&deleted));
        CComPtr<IUnknown> copy = held;
        CComPtr<IUnknown> moved = std::move(copy);
        EXPECT_FALSE(copy);
        CComPtr<IUnknown> queried;
        EXPECT_EQ(held->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(queried.Receive())), S_OK);
        EXPECT_EQ(static_cast<CountedObject*>(held.Get())->refs.Count(), 3u);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(ComTest, FailureCodesAreNegative)
{
    for (HRESULT hr : {E_FAIL, E_NOTIMPL, E_ACCESSDENIED, E_OUTOFMEMORY, E_INVALIDARG})
        EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_NE(IID_IUnknown, GUID_NULL);
}

}  // namespace
