// Groups: which entities end up in which GROUP, and how the dictionary names them.
#include "DxfTestPages.h"

#include "cadexport/CDxfEntity.h"
#include "cadexport/CDxfGroup.h"
#include "cadexport/DxfGroups.h"

#include <gtest/gtest.h>

namespace {

using namespace dxftest;

// Every test starts from a framed A4 page, so entity 0 is already the frame before any test draws.
class DxfGroupsOnAPage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dxf.BeginPage(21000, 29700, TRUE)); }

    // Adds a line and returns its handle.
    int Line()
    {
        const CDxfPoint a = {0, 0}, b = {10, 10};
        EXPECT_TRUE(Entities()->AddLine(&a, &b, "", 256));
        const CDxfEntityList& list = Entities()->GetEntityList();
        return list.GetAt(list.GetCount() - 1)->GetHandle();
    }
    // Copies the member handles of the group at that index, in the order they are stored.
    std::vector<int> Members(int group) const
    {
        std::vector<int> handles;
        const CDxfHandleList& members = Objects()->GetGroup(group)->GetMembers();
        for (int i = 0; i < members.GetCount(); ++i)
            handles.push_back(members.GetAt(i));
        return handles;
    }
    // Find looks the entity up by handle, so this gives the reactor of a drawn entity.
    int ReactorOf(int handle) const { return Entities()->GetEntityList().Find(handle)->GetReactor(); }
    CDxfObjectsSection* Objects() const { return m_dxf.GetObjects(); }
    CDxfEntitiesSection* Entities() const { return m_dxf.GetEntities(); }

    CDxfDocument m_dxf;
};

// Beginning and ending a group with nothing drawn adds no group. The file then holds no GROUP
// record with a handle and no dictionary name.
TEST_F(DxfGroupsOnAPage, AGroupWithNothingDrawnLeavesNoTrace)
{
    ASSERT_TRUE(Objects()->BeginGroup());
    Objects()->EndGroup();
    EXPECT_EQ(Objects()->GetGroupCount(), 0);
    const std::string file = WrittenBytes(m_dxf);
    EXPECT_EQ(file.find("GROUP\r\n  5"), std::string::npos);
    EXPECT_EQ(file.find("*A1"), std::string::npos);
}

// B is dropped because it is empty, so A and C are named *A1 and *A2 with no gap and no *A3. In
// the dictionary, the group after each name is that group's handle.
TEST_F(DxfGroupsOnAPage, DroppedGroupsLeaveNoGapInTheNames)
{
    ASSERT_TRUE(Objects()->BeginGroup());   // A
    const int a = Line();
    Objects()->EndGroup();
    ASSERT_TRUE(Objects()->BeginGroup());   // B, empty
    Objects()->EndGroup();
    ASSERT_TRUE(Objects()->BeginGroup());   // C
    const int c = Line();
    Objects()->EndGroup();
    ASSERT_EQ(Objects()->GetGroupCount(), 2);
    m_dxf.EndPage();

    const std::vector<Group> groups = ParseGroups(WrittenBytes(m_dxf));
    const auto first = std::find(groups.begin(), groups.end(), Group{3, "*A1"});
    const auto second = std::find(groups.begin(), groups.end(), Group{3, "*A2"});
    ASSERT_NE(first, groups.end());
    ASSERT_NE(second, groups.end());
    EXPECT_EQ((first + 1)->value, DxfHandleText(Objects()->GetGroup(0)->GetHandle()));
    EXPECT_EQ((second + 1)->value, DxfHandleText(Objects()->GetGroup(1)->GetHandle()));
    EXPECT_EQ(std::find(groups.begin(), groups.end(), Group{3, "*A3"}), groups.end());
    EXPECT_EQ(ReactorOf(a), Objects()->GetGroup(0)->GetHandle());
    EXPECT_EQ(ReactorOf(c), Objects()->GetGroup(1)->GetHandle());
}

// PushGroup saves A while B is open, and PopGroup makes A current again, so e3 joins A. A keeps
// index 0 even though B is ended first.
TEST_F(DxfGroupsOnAPage, NestedGroupsKeepTheirOwnMembers)
{
    ASSERT_TRUE(Objects()->BeginGroup());   // A
    const int e1 = Line();
    ASSERT_TRUE(Objects()->PushGroup());
    ASSERT_TRUE(Objects()->BeginGroup());   // B
    const int e2 = Line();
    Objects()->EndGroup();
    Objects()->PopGroup();
    const int e3 = Line();
    Objects()->EndGroup();

    ASSERT_EQ(Objects()->GetGroupCount(), 2);
    EXPECT_EQ(Members(0), (std::vector<int>{e1, e3}));
    EXPECT_EQ(Members(1), (std::vector<int>{e2}));
    m_dxf.EndPage();
    EXPECT_EQ(ReactorOf(e1), Objects()->GetGroup(0)->GetHandle());
    EXPECT_EQ(ReactorOf(e2), Objects()->GetGroup(1)->GetHandle());
    EXPECT_EQ(ReactorOf(e3), Objects()->GetGroup(0)->GetHandle());
}

// Eight saved groups fill the stack. The ninth push fails and leaves the current group as it was.
TEST_F(DxfGroupsOnAPage, TheStackHoldsEightGroups)
{
    ASSERT_TRUE(Objects()->BeginGroup());
    for (int i = 0; i < CDxfObjectsSection::kMaxSavedGroups; ++i) {
        ASSERT_TRUE(Objects()->PushGroup());
        ASSERT_TRUE(Objects()->BeginGroup());
    }
    CDxfGroup* current = Objects()->GetCurrentGroup();
    EXPECT_FALSE(Objects()->PushGroup());
    EXPECT_EQ(Objects()->GetCurrentGroup(), current);
    EXPECT_EQ(Objects()->GetSavedGroupCount(), CDxfObjectsSection::kMaxSavedGroups);
    // Popping past the bottom does nothing.
    for (int i = 0; i < CDxfObjectsSection::kMaxSavedGroups + 2; ++i)
        Objects()->PopGroup();
    EXPECT_EQ(Objects()->GetSavedGroupCount(), 0);
}

// A line drawn outside any group and the frame (entity 0, an LWPOLYLINE) both have reactor 0. The
// line has no 102 reactor block, and its owner group 330 is 2, the model space record.
TEST_F(DxfGroupsOnAPage, EntitiesOutsideAnyGroupAndTheFrameNameNoReactor)
{
    const int loose = Line();
    m_dxf.EndPage();
    EXPECT_EQ(ReactorOf(loose), 0);
    const CDxfEntity* frame = Entities()->GetEntityList().GetAt(0);
    EXPECT_EQ(frame->GetType(), CDxfEntity::kLwPolyline);
    EXPECT_EQ(frame->GetReactor(), 0);
    const std::vector<Group> groups = RecordGroups(*Entities()->GetEntityList().Find(loose));
    EXPECT_EQ(CountCode(groups, 102), 0);
    EXPECT_EQ(ValueOf(groups, 330), "2");
}

}   // namespace
