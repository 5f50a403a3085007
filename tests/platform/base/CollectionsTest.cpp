// The collection classes: arrays, lists and maps, checked against the
// standard containers as oracles and against the class library's documented
// edge cases (insertion past the end, positions that outlive their
// neighbours, removal while iterating).
#include "platform/base/Collections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Element kinds for the array and list tests. Each maps a small number to an
// element; 0 maps to the element's default value, which is what growing
// fills in. CString elements are long enough to live on the heap, so the
// sanitizers see any element that is leaked, freed twice or used after its
// destruction.
struct DWordKind {
    using Array = CDWordArray;
    static DWORD Make(int n) { return static_cast<DWORD>(n); }
};
struct ByteKind {
    using Array = CByteArray;
    static BYTE Make(int n) { return static_cast<BYTE>(n); }
};
struct StringKind {
    using Array = CStringArray;
    // Number 1 gives forty b's, number 2 forty c's. Zero has to be the empty string, because that
    // is what ExpectContents looks for in the gaps left by growing.
    static CString Make(int n) { return n == 0 ? CString() : CString(static_cast<char>('a' + n), 40); }
};
// The alignment is stricter than what a plain heap allocation usually promises, so containers must
// take the element's alignment into account when they allocate.
struct alignas(32) Wide {
    int v = 0;
    bool operator==(const Wide& other) const { return v == other.v; }
};
struct WideKind {
    using Array = CArray<Wide, const Wide&>;
    static Wide Make(int n) { return Wide{n}; }
};

// Replaces whatever the array held, one Add at a time.
template <class Kind>
void Fill(typename Kind::Array& a, std::initializer_list<int> values)
{
    a.RemoveAll();
    for (int n : values)
        a.Add(Kind::Make(n));
}

template <class Kind>
void ExpectContents(const typename Kind::Array& a, std::initializer_list<int> expected)
{
    // The ASSERT leaves only this helper, not the calling test, but it keeps the loop below from
    // indexing past a short array.
    ASSERT_EQ(a.GetSize(), static_cast<int>(expected.size()));
    EXPECT_EQ(a.GetUpperBound(), a.GetSize() - 1);
    int i = 0;
    for (int n : expected) {
        EXPECT_TRUE(a.GetAt(i) == Kind::Make(n)) << "element " << i;
        // Reading through the raw pointer as well shows that the elements lie side by side in
        // index order.
        EXPECT_TRUE(a.GetData()[i] == Kind::Make(n)) << "element " << i;
        ++i;
    }
}

template <class Kind>
class CollectionArray : public ::testing::Test {
};
using ArrayKinds = ::testing::Types<DWordKind, ByteKind, StringKind, WideKind>;
// Every TYPED_TEST of this suite is built and run once for each kind, so an edit must behave alike
// for plain numbers, heap-owning strings and over-aligned structs.
TYPED_TEST_SUITE(CollectionArray, ArrayKinds);

TYPED_TEST(CollectionArray, EditingShiftsAndGrows)
{
    using Kind = TypeParam;
    using Array = typename Kind::Array;
    struct Row {
        const char* id;
        std::function<void(Array&)> edit;
        std::initializer_list<int> expected;
    };
    // Each edit starts from {1, 2, 3, 4, 5}. Inserting past the end fills the gap first: two 8s at
    // index 7 leave defaults at 5 and 6 and give nine elements. The own-element rows pass a value
    // that lives in the array, which shifting or reallocating could overwrite or free before it is
    // copied.
    const Row rows[] = {
        {"insert-middle", [](Array& a) { a.InsertAt(2, Kind::Make(9)); }, {1, 2, 9, 3, 4, 5}},
        {"insert-several", [](Array& a) { a.InsertAt(1, Kind::Make(7), 3); }, {1, 7, 7, 7, 2, 3, 4, 5}},
        {"insert-head", [](Array& a) { a.InsertAt(0, Kind::Make(9)); }, {9, 1, 2, 3, 4, 5}},
        {"insert-at-end", [](Array& a) { a.InsertAt(5, Kind::Make(6)); }, {1, 2, 3, 4, 5, 6}},
        {"insert-past-end", [](Array& a) { a.InsertAt(7, Kind::Make(8), 2); }, {1, 2, 3, 4, 5, 0, 0, 8, 8}},
        {"insert-own-element", [](Array& a) { a.InsertAt(0, a[4], 2); }, {5, 5, 1, 2, 3, 4, 5}},
        {"remove-middle", [](Array& a) { a.RemoveAt(1); }, {1, 3, 4, 5}},
        {"remove-several", [](Array& a) { a.RemoveAt(1, 3); }, {1, 5}},
        {"remove-head", [](Array& a) { a.RemoveAt(0); }, {2, 3, 4, 5}},
        {"remove-tail", [](Array& a) { a.RemoveAt(4); }, {1, 2, 3, 4}},
        {"remove-everything", [](Array& a) { a.RemoveAt(0, 5); }, {}},
        {"remove-none", [](Array& a) { a.RemoveAt(2, 0); }, {1, 2, 3, 4, 5}},
        {"set", [](Array& a) { a.SetAt(4, Kind::Make(9)); }, {1, 2, 3, 4, 9}},
        {"element-at", [](Array& a) { a.ElementAt(0) = Kind::Make(9); }, {9, 2, 3, 4, 5}},
        {"subscript", [](Array& a) { a[3] = a[0]; }, {1, 2, 3, 1, 5}},
        {"set-grow-inside", [](Array& a) { a.SetAtGrow(2, Kind::Make(9)); }, {1, 2, 9, 4, 5}},
        {"set-grow-past-end", [](Array& a) { a.SetAtGrow(7, Kind::Make(9)); }, {1, 2, 3, 4, 5, 0, 0, 9}},
        {"set-grow-own-element",
         [](Array& a) {
             // Growing from 5 to 41 elements may move the storage that a[1] refers to. Cutting
             // back to 6 keeps the old five and the first gap element, index 5, which must be the
             // default.
             a.SetAtGrow(40, a[1]);
             a.SetSize(6);
         },
         {1, 2, 3, 4, 5, 0}},
        {"add-own-element",
         [](Array& a) {
             // Twenty adds make it likely that the storage moves while the argument still refers
             // to a[0]. Only the first added copy, at index 5, is kept for the comparison.
             for (int i = 0; i < 20; ++i)
                 a.Add(a[0]);
             a.SetSize(6);
         },
         {1, 2, 3, 4, 5, 1}},
        {"size-grow-fills-default", [](Array& a) { a.SetSize(8); }, {1, 2, 3, 4, 5, 0, 0, 0}},
        {"size-shrink-then-grow",
         [](Array& a) {
             // Growing again must yield fresh defaults at 2 and 3, not the old 3 and 4. The second
             // argument concerns how storage grows; the size is still 4.
             a.SetSize(2);
             a.SetSize(4, 16);
         },
         {1, 2, 0, 0}},
        {"size-zero", [](Array& a) { a.SetSize(0); }, {}},
        {"free-extra",
         [](Array& a) {
             // Leaves far more storage than three elements need, so that FreeExtra has something
             // to give back; the contents must survive that.
             a.SetSize(100);
             a.SetSize(3);
             a.FreeExtra();
         },
         {1, 2, 3}},
        {"remove-all-then-add",
         [](Array& a) {
             a.RemoveAll();
             a.Add(Kind::Make(7));
         },
         {7}},
        {"append-self", [](Array& a) { EXPECT_EQ(a.Append(a), 5); }, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"append-other",
         [](Array& a) {
             Array b;
             Fill<Kind>(b, {7, 8});
             // Append returns the index of the first element it added, which is the old size.
             EXPECT_EQ(a.Append(b), 5);
         },
         {1, 2, 3, 4, 5, 7, 8}},
        {"copy-over",
         [](Array& a) {
             Array b;
             Fill<Kind>(b, {7, 8});
             a.Copy(b);
         },
         {7, 8}},
        {"insert-array",
         [](Array& a) {
             Array b;
             Fill<Kind>(b, {7, 8});
             // The pointer overload inserts all elements of the other array, in order.
             a.InsertAt(2, &b);
         },
         {1, 2, 7, 8, 3, 4, 5}},
        {"insert-array-past-end",
         [](Array& a) {
             Array b;
             Fill<Kind>(b, {7, 8});
             // Index 6 is one past the end position 5, so a single default goes in at 5 before the
             // 7 and 8.
             a.InsertAt(6, &b);
         },
         {1, 2, 3, 4, 5, 0, 7, 8}},
        {"insert-empty-array",
         [](Array& a) {
             Array b;
             // An empty source changes nothing, not even by opening a gap.
             a.InsertAt(1, &b);
         },
         {1, 2, 3, 4, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new array for each row keeps one edit's size and spare storage from influencing the
        // next.
        Array a;
        Fill<Kind>(a, {1, 2, 3, 4, 5});
        row.edit(a);
        ExpectContents<Kind>(a, row.expected);
    }
}

TYPED_TEST(CollectionArray, AddReturnsTheNewIndex)
{
    using Kind = TypeParam;
    typename Kind::Array a;
    // The values run through 1 to 7 and never hit 0, so a slot that was only default-filled would
    // be noticed. Index 49 holds 49 % 7 + 1 = 1.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.Add(Kind::Make(i % 7 + 1)), i);
    EXPECT_EQ(a.GetSize(), 50);
    EXPECT_TRUE(a[49] == Kind::Make(49 % 7 + 1));
}

TEST(CollectionArray, ElementsAreAlignedForTheirType)
{
    CArray<Wide, const Wide&> a;
    for (int i = 0; i < 9; ++i) {
        a.Add(Wide{i});
        // Checked after each Add because any of them may move the storage. Since the size of Wide
        // is a multiple of its alignment, an aligned start means that every element is aligned.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a.GetData()) % alignof(Wide), 0u);
    }
}

// Random edits of a string array against std::vector: shifting, growing and
// shrinking of elements that own memory.
TEST(CollectionArray, RandomEditsMatchVectorOracle)
{
    CStringArray a;
    std::vector<std::string> oracle;
    // A fixed seed makes a failing step repeatable.
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        // The low bits of this kind of generator repeat after short cycles, so the lowest eight
        // are dropped before the remainder is taken. The argument n must be positive, or the
        // remainder divides by zero.
        seed = seed * 1103515245U + 12345U;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        std::string text(20 + next(20), static_cast<char>('a' + next(26)));
        int size = static_cast<int>(oracle.size());
        switch (next(6)) {
        case 0: {
            // Reaches up to two places past the end. With size 5 and index 7 the oracle is first
            // resized to 7, since a vector cannot insert beyond its end; the empty strings at 5
            // and 6 match the array's default fill.
            int at = next(size + 3);
            int count = 1 + next(3);
            a.InsertAt(at, CString(text.c_str()), count);
            if (at > size)
                oracle.resize(at);
            oracle.insert(oracle.begin() + at, count, text);
            break;
        }
        case 1:
            if (size > 0) {
                int at = next(size);
                // Between 1 and the number of elements left from the index on, so the range never
                // runs past the end, which would trip the array's check.
                int count = 1 + next(size - at);
                a.RemoveAt(at, count);
                oracle.erase(oracle.begin() + at, oracle.begin() + at + count);
            }
            break;
        case 2: {
            int at = next(size + 3);
            a.SetAtGrow(at, text.c_str());
            // Setting at the size itself already needs one more element, hence >= here where the
            // insertion case uses >.
            if (at >= size)
                oracle.resize(at + 1);
            oracle[at] = text;
            break;
        }
        case 3:
            a.Add(text.c_str());
            oracle.push_back(text);
            break;
        case 4: {
            // Ranges from 0 to size + 3, so this step can empty the array as well as grow it.
            int n = next(size + 4);
            a.SetSize(n);
            oracle.resize(n);
            break;
        }
        default:
            if (size > 0) {
                int from = next(size);
                int at = next(size + 1);
                a.InsertAt(at, a[from]);  // the value lives in the array itself
                // The oracle inserts from a separate copy, so its result does not depend on a
                // reference into the vector being changed.
                std::string copy = oracle[from];
                oracle.insert(oracle.begin() + at, copy);
            }
            break;
        }
        ASSERT_EQ(a.GetSize(), static_cast<int>(oracle.size()));
        // The size is compared at every step, the contents only at every hundredth and at the
        // last, which keeps 3000 steps cheap.
        if (step % 100 == 0 || step == 2999) {
            for (int i = 0; i < a.GetSize(); ++i)
                ASSERT_EQ(a[i].str(), oracle[i]) << "element " << i;
        }
    }
}

TEST(CollectionArray, RangeForVisitsEveryElementInOrder)
{
    CDWordArray numbers;
    std::vector<DWORD> seen;
    // The first loop runs over an array that has never held anything and must not enter its body.
    for (DWORD n : numbers)
        seen.push_back(n);
    EXPECT_TRUE(seen.empty());
    for (DWORD n : {3u, 1u, 4u})
        numbers.Add(n);
    // Iterating by reference writes to the stored elements, as the last loop confirms.
    for (DWORD& n : numbers)
        n *= 10;
    for (DWORD n : numbers)
        seen.push_back(n);
    EXPECT_EQ(seen, (std::vector<DWORD>{30, 10, 40}));

    struct Shape {
        int id = 0;
    };
    Shape shapes[3] = {{1}, {2}, {3}};
    CTypedPtrArray<CPtrArray, Shape*> typed;
    for (Shape& s : shapes)
        typed.Add(&s);
    int sum = 0;
    // Building a decimal number makes the order count: 0, 1, 12, 123. Another order would give
    // another number.
    for (Shape* p : typed)
        sum = sum * 10 + p->id;
    EXPECT_EQ(sum, 123);
}

TEST(CollectionArray, TypedPointerArrayHandsOutTypedPointers)
{
    struct Shape {
        int id = 0;
    };
    Shape s1{1}, s2{2}, s3{3};
    CTypedPtrArray<CPtrArray, Shape*> a;
    EXPECT_EQ(a.Add(&s1), 0);
    // The array goes from {s1} to {s2, s1}, and setting index 3 then makes it {s2, s1, null, s3}.
    a.InsertAt(0, &s2);
    a.SetAtGrow(3, &s3);  // index 2 stays null
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0]->id, 2);
    EXPECT_EQ(a.GetAt(1)->id, 1);
    EXPECT_EQ(a.GetAt(2), nullptr);
    // ElementAt gives a typed reference, so the null slot can be filled by assignment.
    a.ElementAt(2) = &s1;
    EXPECT_EQ(a[2]->id, 1);
    CTypedPtrArray<CPtrArray, Shape*> b;
    b.Add(&s3);
    // Inserting the one-element array at 1 pushes the rest up and gives {s2, s3, s1, s1, s3}.
    a.InsertAt(1, &b);
    EXPECT_EQ(a[1]->id, 3);
    EXPECT_EQ(a.GetSize(), 5);
}

// Indexes outside the array are programming errors: a debug build stops at
// the check; a release build reports it and leaves memory alone.
TEST(CollectionArrayDeathTest, BadIndexesAreTrapped)
{
    struct Row {
        const char* id;
        std::function<void(CStringArray&)> misuse;
    };
    // The array has three elements. In "remove-range-past-end" the start index 2 is valid, but two
    // elements from there end one past the last. The EXPECTs inside the read rows matter in a
    // release build, where a bad read must yield an empty string.
    const Row rows[] = {
        {"get-past-end", [](CStringArray& a) { EXPECT_TRUE(a.GetAt(3).IsEmpty()); }},
        {"get-negative", [](CStringArray& a) { EXPECT_TRUE(a[-1].IsEmpty()); }},
        {"set-past-end", [](CStringArray& a) { a.SetAt(3, "x"); }},
        {"element-past-end", [](CStringArray& a) { a.ElementAt(7) = "x"; }},
        {"remove-range-past-end", [](CStringArray& a) { a.RemoveAt(2, 2); }},
        {"remove-negative", [](CStringArray& a) { a.RemoveAt(-1); }},
        {"insert-negative", [](CStringArray& a) { a.InsertAt(-1, "x"); }},
        {"size-negative", [](CStringArray& a) { a.SetSize(-1); }},
        {"set-grow-negative", [](CStringArray& a) { a.SetAtGrow(-2, "x"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Built anew for each row, because a release build runs the misuse in this process and on
        // this very array.
        CStringArray a;
        a.Add("one");
        a.Add("two");
        a.Add("three");
        // In a debug build the statement runs in a child process that must die with this text.
        // With NDEBUG it simply runs here, and the checks below then confirm that the array is
        // unchanged.
        EXPECT_DEBUG_DEATH(row.misuse(a), "VERIFY failed");
#ifdef NDEBUG
        ASSERT_EQ(a.GetSize(), 3);
        EXPECT_EQ(a[0], "one");
        EXPECT_EQ(a[2], "three");
#endif
    }
}

// ---- Lists ----

// The list read forwards, after checking that reading it backwards gives the
// same elements reversed and that the count agrees.
template <class List>
std::vector<std::string> Contents(const List& list)
{
    std::vector<std::string> forward;
    // GetNext returns the element and moves the position on, to null after the tail, so the loop
    // needs no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        forward.push_back(std::string(list.GetNext(pos)));
    std::vector<std::string> backward;
    // Inserting at the front undoes the backward order, so broken back links show up as a
    // difference from the forward reading.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backward.insert(backward.begin(), std::string(list.GetPrev(pos)));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.GetCount());
    EXPECT_EQ(list.IsEmpty(), forward.empty());
    return forward;
}

using Strings = std::vector<std::string>;

CString Long(const char* tag)
{
    // Long enough to live on the heap.
    return CString(tag) + CString('.', 30);
}

// The same text that Long produces, as the string type that Contents returns.
std::string LongS(const char* tag)
{
    return std::string(tag) + std::string(30, '.');
}

class CollectionStringList : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with a, b, c, d and their positions in m_pos.
    void SetUp() override
    {
        for (const char* tag : {"a", "b", "c", "d"})
            m_pos.push_back(m_list.AddTail(Long(tag)));
    }
    Strings Expect(std::initializer_list<const char*> tags)
    {
        Strings s;
        for (const char* tag : tags)
            s.push_back(LongS(tag));
        return s;
    }
    CStringList m_list;
    std::vector<POSITION> m_pos;  // of a, b, c, d
};

TEST_F(CollectionStringList, InsertBeforeAndAfterAtEveryPlace)
{
    struct Row {
        const char* id;
        bool bBefore;
        int nAnchor;  // index into the positions, -1 for a null position
        std::initializer_list<const char*> expected;
    };
    // A null anchor is allowed: before null means at the head, after null means at the tail.
    const Row rows[] = {
        {"before-head", true, 0, {"x", "a", "b", "c", "d"}},
        {"after-head", false, 0, {"a", "x", "b", "c", "d"}},
        {"before-middle", true, 2, {"a", "b", "x", "c", "d"}},
        {"after-middle", false, 1, {"a", "b", "x", "c", "d"}},
        {"before-tail", true, 3, {"a", "b", "c", "x", "d"}},
        {"after-tail", false, 3, {"a", "b", "c", "d", "x"}},
        {"before-null-is-head", true, -1, {"x", "a", "b", "c", "d"}},
        {"after-null-is-tail", false, -1, {"a", "b", "c", "d", "x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The rows share the fixture's list. RemoveAll ends the old positions, so m_pos must be
        // rebuilt together with the list.
        m_list.RemoveAll();
        m_pos.clear();
        for (const char* tag : {"a", "b", "c", "d"})
            m_pos.push_back(m_list.AddTail(Long(tag)));
        POSITION anchor = row.nAnchor < 0 ? nullptr : m_pos[row.nAnchor];
        POSITION pos = row.bBefore ? m_list.InsertBefore(anchor, Long("x"))
                                   : m_list.InsertAfter(anchor, Long("x"));
        EXPECT_EQ(m_list.GetAt(pos), Long("x"));
        EXPECT_EQ(Contents(m_list), Expect(row.expected));
        // Each row expects five elements, so entries 0 and 4 are the head and the tail.
        EXPECT_EQ(m_list.GetHead(), Long(row.expected.begin()[0]));
        EXPECT_EQ(m_list.GetTail(), Long(row.expected.begin()[4]));
    }
}

TEST_F(CollectionStringList, PositionsSurviveRemovalOfOtherNodes)
{
    // After this, m_pos[1] and m_pos[3] refer to removed nodes and must not be used again.
    m_list.RemoveAt(m_pos[1]);  // b
    m_list.RemoveAt(m_pos[3]);  // d, the tail
    EXPECT_EQ(m_list.GetAt(m_pos[0]), Long("a"));
    EXPECT_EQ(m_list.GetAt(m_pos[2]), Long("c"));
    EXPECT_EQ(Contents(m_list), Expect({"a", "c"}));

    // Insertions around a kept position do not move it either.
    m_list.InsertAfter(m_pos[0], Long("y"));
    m_list.AddHead(Long("z"));
    // GetPrev moves its argument, so a copy is passed and m_pos[2] itself stays on c. The copy
    // then stands on y, the node inserted after a.
    POSITION pos = m_pos[2];
    EXPECT_EQ(m_list.GetPrev(pos), Long("c"));
    EXPECT_EQ(m_list.GetAt(pos), Long("y"));
    EXPECT_EQ(Contents(m_list), Expect({"z", "a", "y", "c"}));

    // Removing the head and tail by value keeps the middle positions.
    EXPECT_EQ(m_list.RemoveHead(), Long("z"));
    // This removes the node of m_pos[2]; from here on only m_pos[0] is still valid.
    EXPECT_EQ(m_list.RemoveTail(), Long("c"));
    EXPECT_EQ(m_list.GetAt(m_pos[0]), Long("a"));
    EXPECT_EQ(Contents(m_list), Expect({"a", "y"}));
    // Takes out a by position and then y, the last element, as the head. Both ends must then be
    // null, not just the head.
    m_list.RemoveAt(m_pos[0]);
    m_list.RemoveHead();
    EXPECT_EQ(m_list.GetHeadPosition(), nullptr);
    EXPECT_EQ(m_list.GetTailPosition(), nullptr);
    EXPECT_TRUE(m_list.IsEmpty());
}

TEST_F(CollectionStringList, WalkingMovesThePositionPastTheElement)
{
    POSITION pos = m_list.GetHeadPosition();
    // GetNext hands back a reference to a and moves pos to b, so the assignment changes a while
    // the SetAt below changes b.
    m_list.GetNext(pos) = Long("A");  // the element is writable through GetNext
    EXPECT_EQ(pos, m_pos[1]);
    m_list.SetAt(pos, Long("B"));
    pos = m_list.GetTailPosition();
    EXPECT_EQ(m_list.GetPrev(pos), Long("d"));
    EXPECT_EQ(pos, m_pos[2]);
    EXPECT_EQ(Contents(m_list), Expect({"A", "B", "c", "d"}));
}

TEST(CollectionList, FindAndFindIndex)
{
    CStringList list;
    POSITION a0 = list.AddTail("a");
    POSITION b = list.AddTail("b");
    POSITION a1 = list.AddTail("a");
    POSITION c = list.AddTail("C");
    struct Row {
        const char* id;
        const char* value;
        POSITION after;
        POSITION expected;
    };
    // The search begins after the given position, not at it, so looking for b after b finds
    // nothing. A null position means searching from the head.
    const Row finds[] = {
        {"first", "a", nullptr, a0},
        {"after-first", "a", a0, a1},
        {"after-last-match", "a", a1, nullptr},
        {"after-itself", "b", b, nullptr},
        {"tail", "C", nullptr, c},
        {"case-sensitive", "c", nullptr, nullptr},
        {"missing", "z", nullptr, nullptr},
        {"after-tail", "a", c, nullptr},
    };
    for (const Row& row : finds) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(list.Find(row.value, row.after), row.expected);
    }
    // Shifted by one: entry 0 belongs to index -1 and entry 5 to index 4, one past the last. Both
    // must give null rather than trip a check.
    const POSITION byIndex[] = {nullptr, a0, b, a1, c, nullptr};
    for (int i = -1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.FindIndex(i), byIndex[i + 1]);
    }
}

TEST(CollectionList, AppendingListsKeepsTheirOrder)
{
    CStringList list;
    list.AddTail("b");
    list.AddTail("c");
    CStringList other;
    other.AddTail("x");
    other.AddTail("y");
    // The other list goes in front as a block. Adding its elements to the head one by one from its
    // start would give y, x.
    list.AddHead(&other);
    EXPECT_EQ(Contents(list), (Strings{"x", "y", "b", "c"}));
    list.AddTail(&other);
    EXPECT_EQ(Contents(list), (Strings{"x", "y", "b", "c", "x", "y"}));
    EXPECT_EQ(Contents(other), (Strings{"x", "y"}));
    // A list added to itself must stop at the tail it had before the call, or it would chase its
    // own new nodes without end. The length goes from 2 to 4 here and to 8 below.
    other.AddTail(&other);
    EXPECT_EQ(Contents(other), (Strings{"x", "y", "x", "y"}));
    other.AddHead(&other);
    EXPECT_EQ(Contents(other), (Strings{"x", "y", "x", "y", "x", "y", "x", "y"}));
}

TEST(CollectionList, TypedPointerListHandsOutTypedPointers)
{
    struct Node {
        int id = 0;
    };
    Node n1{1}, n2{2}, n3{3};
    CTypedPtrList<CPtrList, Node*> list;
    list.AddTail(&n2);
    list.AddHead(&n1);
    POSITION p3 = list.AddTail(&n3);
    EXPECT_EQ(list.GetHead()->id, 1);
    EXPECT_EQ(list.GetTail()->id, 3);
    EXPECT_EQ(list.Find(&n2), list.FindIndex(1));
    EXPECT_EQ(list.GetAt(p3)->id, 3);
    int sum = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        sum = sum * 10 + list.GetNext(pos)->id;
    EXPECT_EQ(sum, 123);
    // Assigning through GetAt replaces the pointer in the tail node, so the tail now yields n1
    // just like the head. Removing both leaves n2 alone.
    list.GetAt(p3) = &n1;
    EXPECT_EQ(list.RemoveTail()->id, 1);
    EXPECT_EQ(list.RemoveHead()->id, 1);
    EXPECT_EQ(list.GetCount(), 1);

    CTypedPtrList<CPtrList, Node*> more;
    more.AddTail(&n3);
    list.AddTail(&more);
    EXPECT_EQ(list.GetTail()->id, 3);
}

TEST(CollectionList, ListOfValues)
{
    CList<Wide, const Wide&> list;
    for (int i = 1; i <= 5; ++i) {
        POSITION pos = list.AddTail(Wide{i});
        // List elements are not side by side like an array's, so the address of each one is
        // checked.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&list.GetAt(pos)) % alignof(Wide), 0u);
    }
    // The search compares values with operator==, so a temporary Wide{4} matches the stored
    // element at index 3.
    EXPECT_EQ(list.Find(Wide{4}), list.FindIndex(3));
    // Index 1 holds the value 2, which is the one gone from the result.
    list.RemoveAt(list.FindIndex(1));
    std::vector<int> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        seen.push_back(list.GetNext(pos).v);
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5}));
}

TEST(CollectionListDeathTest, MissingElementsAreTrapped)
{
    struct Row {
        const char* id;
        std::function<void(CStringList&)> misuse;
    };
    const Row rows[] = {
        {"head-of-empty", [](CStringList& l) { EXPECT_TRUE(l.GetHead().IsEmpty()); }},
        {"tail-of-empty", [](CStringList& l) { EXPECT_TRUE(l.GetTail().IsEmpty()); }},
        {"remove-head-of-empty", [](CStringList& l) { EXPECT_TRUE(l.RemoveHead().IsEmpty()); }},
        {"remove-tail-of-empty", [](CStringList& l) { EXPECT_TRUE(l.RemoveTail().IsEmpty()); }},
        {"get-null", [](CStringList& l) { EXPECT_TRUE(l.GetAt(nullptr).IsEmpty()); }},
        {"next-of-null",
         [](CStringList& l) {
             // In a release build stepping from null must leave the position null, so that a
             // walking loop would end.
             POSITION pos = nullptr;
             l.GetNext(pos);
             EXPECT_EQ(pos, nullptr);
         }},
        {"remove-null", [](CStringList& l) { l.RemoveAt(nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CStringList list;
        // A debug build misuses the list in a child process, so the parent's list is untouched; a
        // release build does it here, and the list must still be empty afterwards.
        EXPECT_DEBUG_DEATH(row.misuse(list), "VERIFY failed");
        EXPECT_TRUE(list.IsEmpty());
    }
}

// ---- Maps ----

// Map kinds: each maps a number to a key and to a value, distinct numbers
// to distinct keys.
struct StringToStringKind {
    using Map = CMapStringToString;
    using Key = CString;
    using Value = CString;
    static CString MakeKey(int n) { return Long(std::to_string(n).c_str()); }
    // Values repeat every 50 numbers, and 0 gives the empty string. That is allowed, since only
    // keys have to be distinct.
    static CString MakeValue(int n) { return CString('v', n % 50); }
};
struct StringToPtrKind {
    using Map = CMapStringToPtr;
    using Key = CString;
    using Value = void*;
    static CString MakeKey(int n) { return CString(std::to_string(n).c_str()); }
    // Starts at 8, so a stored value is never null and differs from the default that operator[]
    // adds.
    static void* MakeValue(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(n * 8 + 8)); }
};
struct WordToPtrKind {
    using Map = CMapWordToPtr;
    using Key = WORD;
    using Value = void*;
    // Fits a WORD without wrapping up to n = 9362; the largest number used, 699, gives 4893.
    static WORD MakeKey(int n) { return static_cast<WORD>(n * 7); }
    static void* MakeValue(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(n + 1)); }
};
struct PtrToPtrKind {
    using Map = CMapPtrToPtr;
    using Key = void*;
    using Value = void*;
    // Number 0 gives a null key, which the map must treat like any other. The rest are multiples
    // of 16, so a hash that used only the low four bits would put them all together.
    static void* MakeKey(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(n * 16)); }
    static void* MakeValue(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(n + 1)); }
};
struct IntToStringKind {
    using Map = CMap<int, int, CString, LPCTSTR>;
    using Key = int;
    using Value = CString;
    // Covers both signs: 0 gives -600, 200 gives 0 and 699 gives 1497.
    static int MakeKey(int n) { return n * 3 - 600; }
    static CString MakeValue(int n) { return Long(std::to_string(n).c_str()); }
};
struct CStringToWideKind {
    using Map = CMap<CString, LPCTSTR, Wide, const Wide&>;
    using Key = CString;
    using Value = Wide;
    // Key and value differ in alignment needs, so a node must place the over-aligned Wide
    // correctly next to a string.
    static CString MakeKey(int n) { return CString(std::to_string(n).c_str()); }
    static Wide MakeValue(int n) { return Wide{n}; }
};

template <class Kind>
class CollectionMap : public ::testing::Test {
};
using MapKinds = ::testing::Types<StringToStringKind, StringToPtrKind, WordToPtrKind, PtrToPtrKind,
                                  IntToStringKind, CStringToWideKind>;
TYPED_TEST_SUITE(CollectionMap, MapKinds);

template <class Kind>
std::map<int, int> Iterate(const typename Kind::Map& map, int nRange)
{
    // Which numbers' pairs the iteration visited, and how often.
    std::map<int, int> visits;
    POSITION pos = map.GetStartPosition();
    int guard = 0;
    // Allows one turn more than the map has pairs. An iteration that never ends is thus cut off
    // with a non-null position, which the check after the loop reports.
    while (pos != nullptr && guard++ <= map.GetCount()) {
        typename Kind::Key key{};
        typename Kind::Value value{};
        map.GetNextAssoc(pos, key, value);
        int found = -1;
        // Turns the key back into its number by trying each one, so nRange must exceed every
        // number that was added.
        for (int n = 0; n < nRange; ++n) {
            if (Kind::MakeKey(n) == key) {
                found = n;
                break;
            }
        }
        // An EXPECT and not an ASSERT, because a function that returns a value cannot use ASSERT.
        // The test on found therefore guards the lines below.
        EXPECT_NE(found, -1) << "a key that was never added";
        if (found >= 0) {
            EXPECT_TRUE(value == Kind::MakeValue(found)) << "value of " << found;
            ++visits[found];
        }
    }
    EXPECT_EQ(pos, nullptr) << "iteration did not end";
    return visits;
}

TYPED_TEST(CollectionMap, SetLookupOverwriteRemove)
{
    using Kind = TypeParam;
    typename Kind::Map map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // Starts with a recognisable value so that a failed lookup that wrote to it would show.
    typename Kind::Value value = Kind::MakeValue(9);
    EXPECT_FALSE(map.Lookup(Kind::MakeKey(1), value));
    EXPECT_TRUE(value == Kind::MakeValue(9)) << "a failed lookup leaves the value alone";

    map.SetAt(Kind::MakeKey(1), Kind::MakeValue(1));
    map.SetAt(Kind::MakeKey(2), Kind::MakeValue(2));
    map.SetAt(Kind::MakeKey(1), Kind::MakeValue(3));  // overwrite
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.Lookup(Kind::MakeKey(1), value));
    EXPECT_TRUE(value == Kind::MakeValue(3));
    map[Kind::MakeKey(2)] = Kind::MakeValue(4);
    EXPECT_TRUE(map.Lookup(Kind::MakeKey(2), value));
    EXPECT_TRUE(value == Kind::MakeValue(4));

    // operator[] on a new key adds it with a default value.
    EXPECT_TRUE(map[Kind::MakeKey(5)] == typename Kind::Value{});
    // Merely reading a new key through operator[] enlarges the map from 2 to 3, unlike Lookup.
    EXPECT_EQ(map.GetCount(), 3);

    EXPECT_TRUE(map.RemoveKey(Kind::MakeKey(1)));
    // The second removal of the same key finds nothing and says so.
    EXPECT_FALSE(map.RemoveKey(Kind::MakeKey(1)));
    EXPECT_FALSE(map.Lookup(Kind::MakeKey(1), value));
    EXPECT_EQ(map.GetCount(), 2);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup(Kind::MakeKey(2), value));
    // The map must accept new pairs again after RemoveAll.
    map.SetAt(Kind::MakeKey(2), Kind::MakeValue(2));
    EXPECT_EQ(map.GetCount(), 1);
}

TYPED_TEST(CollectionMap, IterationVisitsEveryPairOnce)
{
    using Kind = TypeParam;
    const int kPairs = 700;  // enough to grow the table several times
    typename Kind::Map map;
    for (int n = 0; n < kPairs; ++n)
        map.SetAt(Kind::MakeKey(n), Kind::MakeValue(n));
    ASSERT_EQ(map.GetCount(), kPairs);
    std::map<int, int> visits = Iterate<Kind>(map, kPairs);
    // 700 distinct numbers, each counted once below, together mean that no pair was skipped or
    // repeated.
    EXPECT_EQ(static_cast<int>(visits.size()), kPairs);
    for (const auto& [n, count] : visits)
        EXPECT_EQ(count, 1) << "pair " << n;
}

TYPED_TEST(CollectionMap, RemovingTheReturnedPairWhileIterating)
{
    using Kind = TypeParam;
    const int kPairs = 200;
    typename Kind::Map map;
    for (int n = 0; n < kPairs; ++n)
        map.SetAt(Kind::MakeKey(n), Kind::MakeValue(n));
    int visited = 0;
    POSITION pos = map.GetStartPosition();
    // The bound on visited stops the loop if iteration fails to end.
    while (pos != nullptr && visited <= kPairs) {
        typename Kind::Key key{};
        typename Kind::Value value{};
        map.GetNextAssoc(pos, key, value);
        // GetNextAssoc has already moved pos beyond this pair, so removing it leaves the position
        // usable. Removing some other pair here could take away the one pos refers to.
        EXPECT_TRUE(map.RemoveKey(key));
        ++visited;
    }
    EXPECT_EQ(visited, kPairs);
    EXPECT_TRUE(map.IsEmpty());
}

// Random adds, overwrites and removals against std::map.
TYPED_TEST(CollectionMap, RandomEditsMatchMapOracle)
{
    using Kind = TypeParam;
    const int kRange = 300;
    typename Kind::Map map;
    std::map<int, int> oracle;  // number of the key -> number of the value
    uint32_t seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 1103515245U + 12345U;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int step = 0; step < 4000; ++step) {
        int k = next(kRange);
        // Two steps in three set a pair and one removes. With 4000 steps over 300 keys, overwrites
        // and removals of absent keys both occur often.
        if (next(3) != 0) {
            // Drawn independently of the key, so a lookup that returned another key's value would
            // usually be noticed.
            int v = next(kRange);
            map.SetAt(Kind::MakeKey(k), Kind::MakeValue(v));
            oracle[k] = v;
        } else {
            // The map's result is compared with FALSE to get a bool; erase returns 1 if the key
            // was there and 0 if not.
            EXPECT_EQ(map.RemoveKey(Kind::MakeKey(k)) != FALSE, oracle.erase(k) == 1);
        }
    }
    ASSERT_EQ(map.GetCount(), static_cast<int>(oracle.size()));
    // Goes through every possible key, so it also finds pairs that should be gone, not only ones
    // that should be there.
    for (int k = 0; k < kRange; ++k) {
        SCOPED_TRACE(k);
        typename Kind::Value value{};
        auto it = oracle.find(k);
        ASSERT_EQ(map.Lookup(Kind::MakeKey(k), value) != FALSE, it != oracle.end());
        if (it != oracle.end()) {
            EXPECT_TRUE(value == Kind::MakeValue(it->second));
        }
    }
}

TEST(CollectionMap, StringKeysAreCaseSensitive)
{
    CMapStringToString map;
    map.SetAt("Width", "1");
    map.SetAt("width", "2");
    // The empty string is a key of its own and counts as the third pair.
    map.SetAt("", "empty");
    EXPECT_EQ(map.GetCount(), 3);
    CString value;
    EXPECT_TRUE(map.Lookup("Width", value));
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(map.Lookup("width", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(map.Lookup("WIDTH", value));
    EXPECT_TRUE(map.Lookup(nullptr, value));  // null stands for ""
    EXPECT_EQ(value, "empty");
    // Keys are not trimmed: a trailing space makes a different key.
    EXPECT_FALSE(map.Lookup("Width ", value));
}

TEST(CollectionMap, HashTableSizeIsOnlyAHint)
{
    CMapWordToPtr map;
    // Asks for 3 buckets and then adds 1000 pairs. The map may enlarge the table, so the size is
    // only required to be at least 3, while count and lookups must be right.
    map.InitHashTable(3);
    for (int n = 0; n < 1000; ++n)
        map[static_cast<WORD>(n)] = reinterpret_cast<void*>(static_cast<uintptr_t>(n + 1));
    EXPECT_EQ(map.GetCount(), 1000);
    EXPECT_GE(map.GetHashTableSize(), 3u);
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(999, value));
    // Key 999 was stored with 999 + 1, so the last pair added can still be found.
    EXPECT_EQ(value, reinterpret_cast<void*>(1000));
}

}  // namespace
