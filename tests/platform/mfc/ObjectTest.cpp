// Run-time classes: kind tests along the base chain, creation by record and
// by name (only for creatable classes), records leaving the list with their
// registrar, and the GDI wrappers' classes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Object.h"

namespace {

// Four small classes, one for each level of run-time support, give the tests a base chain and a
// separate branch to walk. Each DECLARE macro in a class is paired with the IMPLEMENT macro below,
// which ties the class to its base and makes it known by name. The tests then ask for kinds,
// create objects by record or by name, and add and remove a record by hand.
class CShapeBase : public CObject {
    DECLARE_DYNAMIC(CShapeBase)
};

class CBoxObject : public CShapeBase {
    DECLARE_DYNCREATE(CBoxObject)
public:
    int m_nSides = 4;
};

// The deepest class of the chain, two levels below CShapeBase, and the one declared serializable.
class CRoundBox : public CBoxObject {
    DECLARE_SERIAL(CRoundBox)
};

class COtherObject : public CObject {
    DECLARE_DYNCREATE(COtherObject)
};

// Each line must name the direct base, since IsKindOf climbs these links. The 3 is the schema
// number that the test reads back as m_wSchema.
IMPLEMENT_DYNAMIC(CShapeBase, CObject)
IMPLEMENT_DYNCREATE(CBoxObject, CShapeBase)
IMPLEMENT_SERIAL(CRoundBox, CBoxObject, 3)
IMPLEMENT_DYNCREATE(COtherObject, CObject)

}  // namespace

TEST(RuntimeClass, IsKindOfFollowsTheBaseChainOnly)
{
    CRoundBox round;
    CBoxObject box;
    COtherObject other;
    struct Row {
        const char* id;
        // Held as the root type, so the answer has to come from the object's virtual class and not
        // from the type of the pointer.
        const CObject* pObject;
        CRuntimeClass* pClass;
        BOOL expected;
    };
    const Row rows[] = {
        {"own class", &box, RUNTIME_CLASS(CBoxObject), TRUE},
        {"direct base", &box, RUNTIME_CLASS(CShapeBase), TRUE},
        {"root", &round, RUNTIME_CLASS(CObject), TRUE},
        {"two levels up", &round, RUNTIME_CLASS(CShapeBase), TRUE},
        {"derived class", &box, RUNTIME_CLASS(CRoundBox), FALSE},
        {"sibling branch", &other, RUNTIME_CLASS(CShapeBase), FALSE},
        {"null class", &box, nullptr, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.pObject->IsKindOf(row.pClass), row.expected);
    }
    // Asked through a CObject reference to show that the call is virtual.
    EXPECT_EQ(static_cast<const CObject&>(round).GetRuntimeClass(), RUNTIME_CLASS(CRoundBox));
    EXPECT_STREQ(RUNTIME_CLASS(CRoundBox)->m_lpszClassName, "CRoundBox");
    EXPECT_EQ(RUNTIME_CLASS(CRoundBox)->m_nObjectSize, static_cast<int>(sizeof(CRoundBox)));
    EXPECT_EQ(RUNTIME_CLASS(CRoundBox)->m_pBaseClass, RUNTIME_CLASS(CBoxObject));
}

TEST(RuntimeClass, CreatesObjectsByRecordAndByName)
{
    struct Row {
        const char* id;
        const char* name;
        // Null here makes the row expect a null pointer, with no exception or other failure.
        CRuntimeClass* pExpected;  // null: nothing is created
    };
    const Row rows[] = {
        {"dynamic creation", "CBoxObject", RUNTIME_CLASS(CBoxObject)},
        {"serial class", "CRoundBox", RUNTIME_CLASS(CRoundBox)},
        {"dynamic only: not creatable", "CShapeBase", nullptr},
        {"the root is not creatable", "CObject", nullptr},
        {"unknown name", "CNoSuchClass", nullptr},
        {"names are case-sensitive", "cboxobject", nullptr},
        {"empty name", "", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The caller owns what CreateObject returns; the root's virtual destructor lets a CObject
        // pointer delete it.
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(row.name));
        if (row.pExpected == nullptr) {
            EXPECT_EQ(pObject, nullptr);
            continue;
        }
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), row.pExpected);
        // The same class is created again straight from its record, which must agree with creation
        // by name.
        std::unique_ptr<CObject> pByRecord(row.pExpected->CreateObject());
        ASSERT_NE(pByRecord, nullptr);
        EXPECT_EQ(pByRecord->GetRuntimeClass(), row.pExpected);
    }
    std::unique_ptr<CObject> pBox(CRuntimeClass::CreateObject("CBoxObject"));
    EXPECT_EQ(static_cast<CBoxObject*>(pBox.get())->m_nSides, 4);  // constructed, not just allocated
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(RuntimeClass, SchemaAndDowncast)
{
    CRoundBox round;
    CBoxObject box;
    EXPECT_TRUE(round.IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CRoundBox)->m_wSchema, 3u);
    EXPECT_FALSE(box.IsSerializable());
    CObject* pRound = &round;
    CObject* pBox = &box;
    // Returns the same address when the kind fits, and null when the object is only a base of the
    // class asked for or the pointer is null.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBoxObject, pRound), &round);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRoundBox, pBox), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRoundBox, static_cast<CObject*>(nullptr)), nullptr);
}

TEST(RuntimeClass, ARecordLeavesTheListWithItsRegistrar)
{
    // Filled in by hand, with COtherObject's creator, so the name can be looked up without a class
    // of that name. It is static and so outlives the registrar, whose scope below decides how long
    // the name can be found.
    static CRuntimeClass s_record = {"CUnloadedClass", 8, 0xFFFFu, &COtherObject::CreateObject,
                                     RUNTIME_CLASS(CObject)};
    {
        platform::RuntimeClassRegistrar registrar(&s_record);
        EXPECT_EQ(CRuntimeClass::FromName("CUnloadedClass"), &s_record);
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject("CUnloadedClass"));
        EXPECT_NE(pObject, nullptr);
    }
    // The record still exists; only the end of the registrar's scope has made its name unknown.
    EXPECT_EQ(CRuntimeClass::FromName("CUnloadedClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CUnloadedClass"), nullptr);
}

TEST(RuntimeClass, TemporaryGdiWrappersHaveTheClassOfTheirHandle)
{
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    HPEN hOtherPen = ::CreatePen(PS_DASH, 1, 0);
    // The wrapper is asked for as a plain CGdiObject, yet its class is chosen by the kind of
    // handle, here a pen. It does not own the handle, which is deleted separately at the end.
    CGdiObject* pTemp = CGdiObject::FromHandle(hOtherPen);
    EXPECT_TRUE(pTemp->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_TRUE(pTemp->IsKindOf(RUNTIME_CLASS(CGdiObject)));
    EXPECT_FALSE(pTemp->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_TRUE(brush.IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_FALSE(pen.IsKindOf(RUNTIME_CLASS(CBrush)));
    CGdiObject::DeleteTempMap();
    ::DeleteObject(hOtherPen);
}
