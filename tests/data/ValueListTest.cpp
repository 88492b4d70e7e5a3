/*
 * Tests the value arrays. A typed suite runs one set of cases against the int, real and
 * orientation lists, with values made by SampleValue so each index gets its own value. Fill
 * appends through Add and checks each returned index, and Contents reads a list back through GetAt
 * so cases compare whole contents. Separate tests then cover the string list, which stores copies
 * and gives null only out of range, and the category name list, whose entries carry a name, an
 * attribute and a number that default to 0 and -1.
 */
#include "DataTestHelpers.h"

#include "data/CCategoryNameList.h"
#include "common/CIntList.h"
#include "data/CPairList.h"
#include "common/CRealList.h"
#include "data/CStrList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three plain-value arrays follow one set of rules.
template <typename List>
struct SampleValue;
// Each Make gives a value with no zero part even at i = 0 (1, 0.5, the pair 1/-1), so a filled
// slot is told apart from a T{} slot.
template <>
struct SampleValue<CIntList> {
    static int Make(int i) { return i + 1; }
};
template <>
struct SampleValue<CRealList> {
    static double Make(int i) { return i + 0.5; }
};
template <>
struct SampleValue<CPairList> {
    static COrientation Make(int i) { return COrientation(i + 1, -(i + 1)); }
};

template <typename List>
class NumberListTest : public ::testing::Test {
protected:
    // T is deduced from Make's return type, so expected vectors hold the list's own element type.
    static auto V(int i) { return SampleValue<List>::Make(i); }
    using T = decltype(SampleValue<List>::Make(0));

    // An ASSERT failing here returns only from Fill, not from the calling test.
    void Fill(List& list, int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(list.Add(V(i)), i);
    }
    std::vector<T> Contents(const List& list)
    {
        std::vector<T> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetAt(i));
        return out;
    }
};

using NumberLists = ::testing::Types<CIntList, CRealList, CPairList>;
TYPED_TEST_SUITE(NumberListTest, NumberLists);

// Capacity follows count exactly: three Adds from empty leave capacity 3, with no doubling.
TYPED_TEST(NumberListTest, AddGrowsCapacityByExactlyOne)
{
    TypeParam list;
    this->Fill(list, 3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCapacity(), 3);
    EXPECT_EQ(list.GetAt(2), this->V(2));
}

// Out-of-range reads return T{}, writes return -1, and RemoveAt does nothing, so only index 1
// changes.
TYPED_TEST(NumberListTest, OutOfRangeReadsDefaultAndWritesNothing)
{
    TypeParam list;
    this->Fill(list, 2);
    using T = typename TestFixture::T;
    EXPECT_EQ(list.GetAt(-1), T{});
    EXPECT_EQ(list.GetAt(2), T{});
    EXPECT_EQ(list.SetAt(-1, this->V(9)), -1);
    EXPECT_EQ(list.SetAt(2, this->V(9)), -1);
    EXPECT_EQ(list.SetAt(1, this->V(9)), 1);
    EXPECT_EQ(this->Contents(list), (std::vector<T>{this->V(0), this->V(9)}));
    list.RemoveAt(-1);
    list.RemoveAt(2);
    EXPECT_EQ(list.GetCount(), 2);
}

// Traced from [V0, V1]: inserting at 0 gives [V5, V0, V1]. Index 3 equals the count and appends.
// Index 99 is past the end and appends at index 4. Only a negative index is refused.
TYPED_TEST(NumberListTest, InsertAtMovesLaterElementsUpAndAppendsAtEnd)
{
    TypeParam list;
    this->Fill(list, 2);
    using T = typename TestFixture::T;
    EXPECT_EQ(list.InsertAt(-1, this->V(7)), -1);
    EXPECT_EQ(list.InsertAt(0, this->V(5)), 0);
    EXPECT_EQ(list.InsertAt(3, this->V(6)), 3);  // at the end: appends
    EXPECT_EQ(list.InsertAt(99, this->V(7)), 4); // past the end: appends
    EXPECT_EQ(this->Contents(list),
              (std::vector<T>{this->V(5), this->V(0), this->V(1), this->V(6), this->V(7)}));
    list.RemoveAt(1);
    EXPECT_EQ(this->Contents(list), (std::vector<T>{this->V(5), this->V(1), this->V(6), this->V(7)}));
}

// The same index twice, index 3 on three elements and -1 are all no-ops; only the last swap
// changes the order.
TYPED_TEST(NumberListTest, SwapOnlyForTwoDifferentValidIndices)
{
    TypeParam list;
    this->Fill(list, 3);
    using T = typename TestFixture::T;
    list.Swap(2, 2);
    list.Swap(0, 3);
    list.Swap(-1, 0);
    EXPECT_EQ(this->Contents(list), (std::vector<T>{this->V(0), this->V(1), this->V(2)}));
    list.Swap(0, 2);
    EXPECT_EQ(this->Contents(list), (std::vector<T>{this->V(2), this->V(1), this->V(0)}));
}

// SetCapacity refuses a negative size and never frees the buffer when shrinking; going below the
// count drops elements instead.
TYPED_TEST(NumberListTest, SetCapacityRules)
{
    TypeParam list;
    EXPECT_FALSE(list.SetCapacity(-1));
    EXPECT_TRUE(list.SetCapacity(5));
    EXPECT_EQ(list.GetCapacity(), 5);
    this->Fill(list, 4);
    EXPECT_EQ(list.GetCapacity(), 5); // no growth needed

    EXPECT_TRUE(list.SetCapacity(4)); // below capacity, not below count: nothing
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(list.SetCapacity(3)); // drops the last element, buffer stays
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCapacity(), 5);

    EXPECT_TRUE(list.SetCapacity(0)); // empties, buffer stays
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_EQ(list.Add(this->V(1)), 0);
    EXPECT_EQ(list.GetCapacity(), 5);

    EXPECT_FALSE(list.Grow(-1));
    EXPECT_TRUE(list.Grow(0));
    // Grow makes room for that many more beyond the count: with count 1, Grow(10) gives capacity 1
    // + 10 = 11, not 5 + 10.
    EXPECT_TRUE(list.Grow(10));
    EXPECT_EQ(list.GetCapacity(), 11);
}

// SetSize refuses a negative size and leaves the list empty.
TYPED_TEST(NumberListTest, SetSizeKeepsTheFirstValuesAndClearsTheRest)
{
    TypeParam list;
    using T = typename TestFixture::T;
    EXPECT_FALSE(list.SetSize(-1));
    EXPECT_EQ(list.GetCount(), 0);
    this->Fill(list, 3);
    ASSERT_TRUE(list.SetSize(5)); // past the capacity: exactly 5, the values stay
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_EQ(this->Contents(list), (std::vector<T>{this->V(0), this->V(1), this->V(2), T{}, T{}}));
    // GetData gives a writable pointer into the buffer, and a write through it is seen by GetAt.
    list.GetData()[4] = this->V(4);
    EXPECT_EQ(list.GetAt(4), this->V(4));

    ASSERT_TRUE(list.SetSize(2)); // within the capacity: the buffer stays
    EXPECT_EQ(list.GetCapacity(), 5);
    // Growing within capacity clears the reused slots, so V(2), dropped by SetSize(2), does not
    // return at index 2.
    ASSERT_TRUE(list.SetSize(4)); // the slots given up come back empty
    EXPECT_EQ(this->Contents(list), (std::vector<T>{this->V(0), this->V(1), T{}, T{}}));
}

// Changing the source after copying leaves the copy as it was. Assigning a shorter list sets the
// count to 3, and self-assignment must keep the contents intact.
TYPED_TEST(NumberListTest, CopyIsDeepAndSelfAssignmentKeepsContents)
{
    TypeParam list;
    this->Fill(list, 3);
    TypeParam copy(list);
    list.SetAt(0, this->V(8));
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAt(0), this->V(0));

    TypeParam longer;
    this->Fill(longer, 5);
    longer = copy;
    EXPECT_EQ(longer.GetCount(), 3);
    EXPECT_EQ(longer.GetAt(2), this->V(2));

    auto& self = copy;
    copy = self;
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAt(1), this->V(1));
}

// Index 1 is out of range and yields 0, as GetAt does for ints.
TEST(IntListTest, GetAtOrDefaultIsGetAt)
{
    CIntList list;
    list.Add(4);
    EXPECT_EQ(list.GetAtOrDefault(0), 4);
    EXPECT_EQ(list.GetAtOrDefault(1), 0);
}

// Add stores "" for both an empty text and nullptr, so GetAt is never null in range and is null
// only outside it.
TEST(StrListTest, EmptyElementsAreEmptyTextsAndOutOfRangeIsNull)
{
    CStrList list;
    EXPECT_EQ(list.Add(""), 0);
    EXPECT_EQ(list.Add(nullptr), 1);
    EXPECT_EQ(list.Add("abc"), 2);
    ASSERT_NE(list.GetAt(0), nullptr);
    EXPECT_STREQ(list.GetAt(0), "");
    EXPECT_STREQ(list.GetAt(1), "");
    EXPECT_STREQ(list.GetAt(2), "abc");
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
}

// The stored text survives changes to the caller's string, so Add copies it.
TEST(StrListTest, TextsAreCopiesAndSurviveEditing)
{
    CStrList list;
    std::string text = "岩盤";
    list.Add(text.c_str());
    text[0] = 'x';
    EXPECT_STREQ(list.GetAt(0), "岩盤");

    list.Add("b");
    list.Add("c");
    // Traced: [岩盤, b, c] becomes [岩盤, a, b, c]. SetAt(0) gives [z, a, b, c], SetAt(3) gives [z, a,
    // b, ""], and SetAt(4) fails. RemoveAt(2) gives [z, a, ""], and Swap gives [a, z, ""].
    EXPECT_EQ(list.InsertAt(1, "a"), 1);
    EXPECT_EQ(list.SetAt(0, "z"), 0);
    EXPECT_EQ(list.SetAt(3, ""), 3);
    EXPECT_EQ(list.SetAt(4, "q"), -1);
    list.RemoveAt(2);
    list.Swap(0, 1);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.GetAt(0), "a");
    EXPECT_STREQ(list.GetAt(1), "z");
    EXPECT_STREQ(list.GetAt(2), "");

    CStrList copy;
    copy.Add("old");
    copy = list;
    list.SetAt(0, "changed");
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_STREQ(copy.GetAt(0), "a");
    EXPECT_STREQ(copy.GetAt(2), "");

    // As with the number lists, a capacity below the count drops texts; here two of the three.
    EXPECT_TRUE(copy.SetCapacity(1));
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetAt(1), nullptr);
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.Add("again"), 0);
}

// A reader's batch: copies after the texts already there, empty and null ones empty; a
// negative count adds nothing.
TEST(StrListTest, AppendCopiesABatchAfterTheTexts)
{
    CStrList list;
    list.Add("first");
    std::string owned = "b";
    const char* batch[] = {"a", owned.c_str(), "", nullptr};
    // Append returns the new count: 1 + 4 = 5. A zero count leaves 5, and a negative count returns
    // -1 and adds nothing.
    EXPECT_EQ(list.Append(batch, 4), 5);
    // Changing the source after Append leaves the stored "b" as it was, so the batch was copied.
    owned[0] = 'x';
    EXPECT_EQ(list.Append(batch, 0), 5);
    EXPECT_EQ(list.Append(batch, -1), -1);
    ASSERT_EQ(list.GetCount(), 5);
    for (int i = 0; const char* expected : {"first", "a", "b", "", ""})
        EXPECT_STREQ(list.GetAt(i++), expected);
    EXPECT_EQ(list.GetAt(5), nullptr);
}

// Builds each entry from name, attribute and number in that order, the order the expected braces
// use.
std::vector<CategoryEntry> Contents(const CCategoryNameList& list)
{
    std::vector<CategoryEntry> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back({list.GetAt(i), list.GetAttribute(i), list.GetNumber(i)});
    return out;
}

// Omitted arguments default to attribute 0 and number -1. Out-of-range getters give null, 0 and
// -1, and setters return -1.
TEST(CategoryNameListTest, AddFormsAndFreeSlotDefaults)
{
    CCategoryNameList list;
    EXPECT_EQ(list.Add("A"), 0);
    EXPECT_EQ(list.Add("B", 2), 1);
    EXPECT_EQ(list.Add("C", 3, 7), 2);
    EXPECT_EQ(Contents(list), (std::vector<CategoryEntry>{{"A", 0, -1}, {"B", 2, -1}, {"C", 3, 7}}));
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAttribute(3), 0);
    EXPECT_EQ(list.GetNumber(-1), -1);
    EXPECT_EQ(list.SetAttribute(3, 1), -1);
    EXPECT_EQ(list.SetNumber(-1, 1), -1);
}

// The slot freed by RemoveAt comes back with defaults, not with B's old 5 and 8.
TEST(CategoryNameListTest, AddAfterRemoveGetsFreeSlotValues)
{
    CCategoryNameList list;
    list.Add("A", 4, 9);
    list.Add("B", 5, 8);
    list.RemoveAt(1);
    EXPECT_EQ(list.Add("C"), 1);
    EXPECT_EQ(Contents(list), (std::vector<CategoryEntry>{{"A", 4, 9}, {"C", 0, -1}}));

    // Shrinking releases the slots too.
    list.SetNumber(1, 3);
    EXPECT_TRUE(list.SetCapacity(1));
    EXPECT_EQ(list.Add("D"), 1);
    EXPECT_EQ(list.GetNumber(1), -1);
}

// A shorter insert takes its omitted fields from the element it displaces. X takes B's 2 and 20. Y
// takes 10 from A, which then sat at 0. Z is past the end and appended at 4 with all fields given.
TEST(CategoryNameListTest, ShortInsertKeepsTheFieldsOfTheMovedElement)
{
    CCategoryNameList list;
    list.Add("A", 1, 10);
    list.Add("B", 2, 20);
    EXPECT_EQ(list.InsertAt(1, "X"), 1);
    EXPECT_EQ(list.InsertAt(0, "Y", 6), 0);
    EXPECT_EQ(list.InsertAt(9, "Z", 7, 70), 4);
    EXPECT_EQ(Contents(list),
              (std::vector<CategoryEntry>{{"Y", 6, 10}, {"A", 1, 10}, {"X", 2, 20}, {"B", 2, 20}, {"Z", 7, 70}}));
}

// Rename keeps any field it is not given, accepts an empty name and returns -1 out of range.
TEST(CategoryNameListTest, RenameForms)
{
    CCategoryNameList list;
    list.Add("A", 1, 10);
    EXPECT_EQ(list.Rename(0, "B"), 0);
    EXPECT_EQ(Contents(list), (std::vector<CategoryEntry>{{"B", 1, 10}}));
    EXPECT_EQ(list.Rename(0, "", 2), 0);
    EXPECT_EQ(Contents(list), (std::vector<CategoryEntry>{{"", 2, 10}}));
    EXPECT_EQ(list.Rename(0, "C", 3, 30), 0);
    EXPECT_EQ(Contents(list), (std::vector<CategoryEntry>{{"C", 3, 30}}));
    EXPECT_EQ(list.Rename(1, "D"), -1);
}

// A copied entry with an empty name loses its attribute and number and becomes a free entry with 0
// and -1.
TEST(CategoryNameListTest, CopyTurnsEmptyNamesIntoFreeEntries)
{
    CCategoryNameList list;
    list.Add("", 1, 5);
    list.Add("A", 2, 6);
    CCategoryNameList copy(list);
    EXPECT_EQ(Contents(copy), (std::vector<CategoryEntry>{{"", 0, -1}, {"A", 2, 6}}));

    CCategoryNameList assigned;
    assigned.Add("old", 9, 9);
    assigned.Add("older", 9, 9);
    assigned.Add("oldest", 9, 9);
    // Assignment replaces all three old entries with the two copied ones, again turning the
    // empty-named entry free.
    assigned = list;
    EXPECT_EQ(Contents(assigned), (std::vector<CategoryEntry>{{"", 0, -1}, {"A", 2, 6}}));
    assigned.Swap(0, 1);
    EXPECT_EQ(Contents(assigned), (std::vector<CategoryEntry>{{"A", 2, 6}, {"", 0, -1}}));
}

} // namespace
