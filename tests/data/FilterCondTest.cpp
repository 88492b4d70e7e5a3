/*
 * Checks the five filter conditions: their defaults, how each one clamps and orders its bounds,
 * how Passes decides while enabled and disabled, and how they serialise. Load reads a condition
 * back from bytes through CArchive, and ThrownCause turns a CArchiveException into its cause, with
 * none meaning the load returned. Stored records are compared byte by byte with Int32 and Double
 * pieces: 100, kind, code, enabled and 100 again, then the values of that kind. Damaged records
 * are expected either to be normalised or to throw and leave the target unchanged, and cut-off or
 * randomly altered records must only throw.
 */
#include "data/CCategoryCond.h"
#include "data/COrientRangeCond.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealRangeCond.h"
#include "data/CTextCond.h"
#include "platform/CArchive.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

void Load(CFilterCond& cond, const std::vector<BYTE>& bytes)
{
    CArchive ar(bytes);
    cond.Serialize(ar);
}

// Returns none only when Serialize returned normally; any other exception type escapes and fails
// the test.
int ThrownCause(CFilterCond& cond, const std::vector<BYTE>& bytes)
{
    try {
        Load(cond, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

TEST(FilterCondTest, NewConditionsHaveTheirKindAndAreDisabled)
{
    CRealRangeCond real;
    COrientRangeCond orient;
    CPositiveRangeCond positive;
    CCategoryCond category;
    CTextCond text;
    const CFilterCond* all[] = {&real, &orient, &positive, &category, &text};
    for (int i = 0; i < 5; ++i) {
        // The kinds and codes run from 1 to 5 in the order real, orient, positive, category, text.
        EXPECT_EQ(all[i]->GetKind(), i + 1);
        EXPECT_EQ(all[i]->GetCode(), i + 1);
        EXPECT_FALSE(all[i]->IsEnabled());
    }
    EXPECT_EQ(orient.GetMin(), COrientation(-90, -90));
    EXPECT_EQ(orient.GetMax(), COrientation(90, 90));
    EXPECT_EQ(category.GetCount(), 0);
}

TEST(FilterCondTest, RealRangeIncludesBothBoundsAndOrdersThem)
{
    CRealRangeCond cond(2.5, 2.5, TRUE);
    EXPECT_TRUE(cond.Passes(2.5));
    EXPECT_FALSE(cond.Passes(2.4));
    EXPECT_FALSE(cond.Passes(2.6));
    // Both bounds are inclusive, and NaN fails while the condition is enabled; once disabled,
    // every value passes.
    EXPECT_FALSE(cond.Passes(std::nan("")));
    cond.SetEnabled(FALSE);
    EXPECT_TRUE(cond.Passes(2.6));
    EXPECT_TRUE(cond.Passes(std::nan("")));

    // Bounds given in reverse are swapped, to 2 and 5.
    cond.SetRange(5, 2, TRUE);
    EXPECT_EQ(cond.GetMin(), 2);
    EXPECT_EQ(cond.GetMax(), 5);
    cond.SetEnabled(FALSE);
    // SetBounds also orders the bounds, but it leaves the enabled flag as it is.
    cond.SetBounds(9, -1);
    EXPECT_EQ(cond.GetMin(), -1);
    EXPECT_EQ(cond.GetMax(), 9);
    EXPECT_FALSE(cond.IsEnabled());
}

TEST(FilterCondTest, PositiveRangeMakesBadBoundsZero)
{
    struct Case {
        double a, b, min, max;
    } cases[] = {
        {-3, 4, 0, 4},
        {-3, -1, 0, 0},
        {7, 2, 2, 7},
        {std::nan(""), 3, 0, 3},
    };
    for (const Case& c : cases) {
        CPositiveRangeCond cond(c.a, c.b, TRUE);
        EXPECT_EQ(cond.GetMin(), c.min) << c.a << " " << c.b;
        EXPECT_EQ(cond.GetMax(), c.max) << c.a << " " << c.b;
    }
    CPositiveRangeCond cond(1, 2, TRUE);
    EXPECT_TRUE(cond.Passes(1));
    EXPECT_FALSE(cond.Passes(2.01));
}

TEST(FilterCondTest, OrientRangeClampsAndOrdersByDip)
{
    // The strike 100 clamps to 90 and the dip -95 to -90. The pair with the lower dip, (20,-90),
    // becomes the minimum.
    COrientRangeCond cond(COrientation(100, 10), COrientation(20, -95), FALSE);
    EXPECT_EQ(cond.GetMin(), COrientation(20, -90));
    EXPECT_EQ(cond.GetMax(), COrientation(90, 10));
    EXPECT_FALSE(cond.IsEnabled());
    // It passes only because the condition is disabled: its dip 80 is above the maximum dip of 10.
    EXPECT_TRUE(cond.Passes(COrientation(0, 80)));
}

TEST(FilterCondTest, OrientWindowTest)
{
    struct Case {
        COrientation min, max, value;
        bool passes;
    } cases[] = {
        // wraps: 60 is not below -30
        {{60, -90}, {-30, 90}, {70, 0}, true},
        {{60, -90}, {-30, 90}, {10, 0}, false},
        {{60, -90}, {-30, 90}, {-40, 0}, false},
        // no wrap
        {{-30, -20}, {60, 40}, {0, 0}, true},
        {{-30, -20}, {60, 40}, {0, 50}, false},
        {{-30, -20}, {60, 40}, {60, 40}, true},
        {{-30, -20}, {60, 40}, {-31, 0}, false},
    };
    for (const Case& c : cases) {
        COrientRangeCond cond(c.min, c.max, TRUE);
        // Passes returns a BOOL, so it is cast to compare with bool.
        EXPECT_EQ(bool(cond.Passes(c.value)), c.passes) << c.value.strike << "/" << c.value.dip;
    }
}

TEST(FilterCondTest, CategoryFlagsSelectCodesAndFlagZeroTakesTheRest)
{
    CCategoryCond cond(TRUE);
    // An enabled condition with no flags lets no code through.
    EXPECT_FALSE(cond.Passes(1)); // no flags: nothing passes while enabled
    cond.SetEnabled(FALSE);
    EXPECT_TRUE(cond.Passes(1));
    cond.SetEnabled(TRUE);

    EXPECT_FALSE(cond.SetCount(-1));
    // Flags start set, so all three count as selected.
    ASSERT_TRUE(cond.SetCount(3));
    EXPECT_EQ(cond.CountSelected(), 3);
    cond.SetFlag(0, 0);
    cond.SetFlag(2, 0);
    cond.SetFlag(3, 1); // out of range: ignored
    EXPECT_EQ(cond.GetFlag(3), 0);
    EXPECT_EQ(cond.CountSelected(), 1);
    EXPECT_TRUE(cond.Passes(1));
    // Codes 1 and 2 use their own flags, while codes 0, 5 and -1 all follow flag 0. That is why 5
    // and -1 start passing once flag 0 is set.
    for (int code : {2, 0, 5, -1})
        EXPECT_FALSE(cond.Passes(code)) << code;
    cond.SetFlag(0, 1);
    EXPECT_TRUE(cond.Passes(5));
    EXPECT_TRUE(cond.Passes(-1));

    cond.ClearAll();
    EXPECT_EQ(cond.CountSelected(), 0);
    cond.SetAll();
    EXPECT_EQ(cond.CountSelected(), 3);
    EXPECT_TRUE(cond.SetCount(0));
    EXPECT_EQ(cond.GetCount(), 0);
}

TEST(FilterCondTest, CategoryCopyAndAssignmentCopyFlags)
{
    CCategoryCond source(TRUE);
    source.SetCount(4);
    source.SetFlag(2, 0);
    source.SetCode(104);

    CCategoryCond copy(source);
    CCategoryCond assigned;
    assigned.SetCount(2);
    // Assignment replaces the two flags with the source's four.
    assigned = source;
    std::unique_ptr<CFilterCond> clone(source.Clone());
    const CCategoryCond* all[] = {&copy, &assigned, static_cast<const CCategoryCond*>(clone.get())};
    for (const CCategoryCond* c : all) {
        EXPECT_EQ(c->GetCode(), 104);
        EXPECT_TRUE(c->IsEnabled());
        ASSERT_EQ(c->GetCount(), 4);
        EXPECT_EQ(c->GetFlag(2), 0);
        EXPECT_EQ(c->GetFlag(3), 1);
    }
    source.SetFlag(3, 0);
    // The flags are copied, not shared.
    EXPECT_EQ(copy.GetFlag(3), 1);
}

TEST(FilterCondTest, RecordsHaveTheArchiveLayout)
{
    CRealRangeCond real(1.5, -2.0, TRUE);
    real.SetCode(100);
    // The bounds are written after ordering, so the constructor's 1.5 and -2.0 appear as -2.0 then
    // 1.5.
    EXPECT_EQ(Store(real), Bytes({Int32(100), Int32(1), Int32(100), Int32(1), Int32(100), Double(-2.0), Double(1.5)}));

    COrientRangeCond orient(COrientation(10, -20), COrientation(30, 40), FALSE);
    orient.SetCode(102);
    EXPECT_EQ(Store(orient), Bytes({Int32(100), Int32(2), Int32(102), Int32(0), Int32(100), Int32(10), Int32(-20),
                                    Int32(30), Int32(40)}));

    CPositiveRangeCond positive(0.25, 3.0, FALSE);
    EXPECT_EQ(Store(positive), Bytes({Int32(100), Int32(3), Int32(3), Int32(0), Int32(100), Double(0.25), Double(3.0)}));

    CCategoryCond category(TRUE);
    category.SetCount(3);
    category.SetFlag(1, 0);
    category.SetFlag(2, 5); // stored as 1
    // The count 3 comes first, then one int for each flag; SetFlag(2, 5) is written as 1.
    EXPECT_EQ(Store(category), Bytes({Int32(100), Int32(4), Int32(4), Int32(1), Int32(100), Int32(3), Int32(1),
                                      Int32(0), Int32(1)}));

    CTextCond text;
    // A text condition writes only the common header.
    EXPECT_EQ(Store(text), Bytes({Int32(100), Int32(5), Int32(5), Int32(0), Int32(100)}));
}

TEST(FilterCondTest, RecordsReadBack)
{
    CRealRangeCond real(-4.5, 8.0, TRUE);
    real.SetCode(100);
    CRealRangeCond realIn;
    Load(realIn, Store(real));
    EXPECT_EQ(realIn.GetCode(), 100);
    EXPECT_TRUE(realIn.IsEnabled());
    EXPECT_EQ(realIn.GetMin(), -4.5);
    EXPECT_EQ(realIn.GetMax(), 8.0);

    // A window whose minimum strike is above its maximum survives the round trip unchanged.
    COrientRangeCond orient(COrientation(60, -90), COrientation(-30, 90), TRUE);
    COrientRangeCond orientIn;
    Load(orientIn, Store(orient));
    EXPECT_EQ(orientIn.GetMin(), COrientation(60, -90));
    EXPECT_EQ(orientIn.GetMax(), COrientation(-30, 90));
    EXPECT_TRUE(orientIn.IsEnabled());

    CCategoryCond category(TRUE);
    category.SetCount(3);
    category.SetFlag(0, 0);
    CCategoryCond categoryIn;
    Load(categoryIn, Store(category));
    ASSERT_EQ(categoryIn.GetCount(), 3);
    EXPECT_EQ(categoryIn.GetFlag(0), 0);
    EXPECT_EQ(categoryIn.GetFlag(2), 1);
    EXPECT_TRUE(categoryIn.IsEnabled());

    CTextCond text(TRUE);
    CTextCond textIn;
    Load(textIn, Store(text));
    EXPECT_TRUE(textIn.IsEnabled());
}

TEST(FilterCondTest, ReadingNormalisesValues)
{
    // Any non-zero enabled is TRUE, non-zero flags become 1, unchecked versions.
    CCategoryCond category;
    // The leading 7 and the 55 are accepted unchecked. The enabled value -3 becomes TRUE, and the
    // flags 0,9 read as 0,1.
    Load(category, Bytes({Int32(7), Int32(4), Int32(106), Int32(-3), Int32(55), Int32(2), Int32(0), Int32(9)}));
    EXPECT_EQ(category.IsEnabled(), TRUE);
    EXPECT_EQ(category.GetCode(), 106);
    EXPECT_EQ(category.GetFlag(0), 0);
    EXPECT_EQ(category.GetFlag(1), 1);

    // Bounds out of order or out of range as written by a damaged file keep the invariants.
    CPositiveRangeCond positive;
    // Bounds 5 and -1 become 0 and 5, as in the constructor.
    Load(positive, Bytes({Int32(100), Int32(3), Int32(3), Int32(1), Int32(100), Double(5.0), Double(-1.0)}));
    EXPECT_EQ(positive.GetMin(), 0.0);
    EXPECT_EQ(positive.GetMax(), 5.0);

    COrientRangeCond orient;
    // Strike -500 clamps to -90 and dip 300 to 90.
    Load(orient, Bytes({Int32(100), Int32(2), Int32(2), Int32(0), Int32(100), Int32(-500), Int32(0), Int32(12), Int32(300)}));
    EXPECT_EQ(orient.GetMin(), COrientation(-90, 0));
    EXPECT_EQ(orient.GetMax(), COrientation(12, 90));
}

TEST(FilterCondTest, RecordOfAnotherKindFailsTheLoadAndChangesNothing)
{
    CRealRangeCond real(1, 2, FALSE);
    std::vector<BYTE> bytes = Store(real);
    CPositiveRangeCond positive(3, 4, TRUE);
    // A record of kind 1 read into a kind-3 condition throws badClass before any field changes.
    EXPECT_EQ(ThrownCause(positive, bytes), CArchiveException::badClass);
    EXPECT_EQ(positive.GetMin(), 3);
    EXPECT_TRUE(positive.IsEnabled());
    EXPECT_EQ(positive.GetCode(), 3);
}

TEST(FilterCondTest, CategoryCountBeyondTheDataFailsBeforeAllocating)
{
    CCategoryCond category(TRUE);
    category.SetCount(2);
    // -1 is negative, while 3 and 0x7FFFFFFF promise more flags than the two ints that follow.
    // Each must throw and keep the count of 2.
    for (int32_t count : {-1, 3, 0x7FFFFFFF}) {
        std::vector<BYTE> bytes =
            Bytes({Int32(100), Int32(4), Int32(4), Int32(0), Int32(100), Int32(count), Int32(1), Int32(1)});
        EXPECT_NE(ThrownCause(category, bytes), CArchiveException::none) << count;
        EXPECT_EQ(category.GetCount(), 2) << count;
        EXPECT_TRUE(category.IsEnabled()) << count;
    }
}

TEST(FilterCondTest, CutOffAndRandomRecordsNeverCrash)
{
    std::vector<std::unique_ptr<CFilterCond>> conds;
    conds.emplace_back(new CRealRangeCond(1, 2, TRUE));
    conds.emplace_back(new COrientRangeCond(COrientation(1, 2), COrientation(3, 4), TRUE));
    conds.emplace_back(new CPositiveRangeCond(1, 2, TRUE));
    auto* category = new CCategoryCond(TRUE);
    category->SetCount(5);
    conds.emplace_back(category);
    conds.emplace_back(new CTextCond(TRUE));

    std::mt19937 random(1234);
    for (auto& cond : conds) {
        std::vector<BYTE> whole = Store(*cond);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // A fresh clone for each attempt, so no partial load carries over to the next.
            std::unique_ptr<CFilterCond> target(cond->Clone());
            // cut stops one byte short of the whole record, so every load here is of a strict
            // prefix and must throw.
            std::vector<BYTE> part(whole.begin(), whole.begin() + long(cut));
            EXPECT_NE(ThrownCause(*target, part), CArchiveException::none) << cond->GetKind() << " " << cut;
        }
        for (int round = 0; round < 300; ++round) {
            std::vector<BYTE> bytes = whole;
            for (int k = 0; k < 4; ++k)
                bytes[random() % bytes.size()] = BYTE(random());
            // The new length runs from 0 to eight bytes past the record, padded with a random
            // byte. Only a CArchiveException may result, so the cause is not checked.
            bytes.resize(random() % (bytes.size() + 8), BYTE(random()));
            std::unique_ptr<CFilterCond> target(cond->Clone());
            ThrownCause(*target, bytes);
        }
    }
}

} // namespace
