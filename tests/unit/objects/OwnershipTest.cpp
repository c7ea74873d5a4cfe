// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../TestClasses.h"
#include "objects/Exceptions.h"

namespace {

// Builds small trees of components and checks the two separate relations between them: the owner,
// which destroys what it owns, and the parent, which merely lists its children. Shapes are
// inserted into an owner first and then named and placed, so a name clash is raised by SetName
// when the shape is already owned. The returned reference stays good until the shape is freed or
// its owner goes. The fixture compares the count of live records before and after a test, while
// the log of destroyed names shows what went and how often. The generation test uses bare tree
// nodes without owners instead, which record the tree whenever they are notified.
TTestShape& AddShape(TComponent& owner, const std::string& name, TTreeObject* parent = nullptr)
{
    auto& shape = owner.InsertComponent(std::make_unique<TTestShape>());
    shape.SetName(name);
    if (parent)
        shape.SetParent(parent);
    return shape;
}

// The tests fix which objects are destroyed but not in what order, so the log is compared sorted.
// It is a copy, so the log itself keeps its order. Duplicates survive sorting: a component
// destroyed twice would add a second entry and fail the comparison.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class TOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter and the log are static and carry over from one test to the next. The counter
        // is therefore compared with its value at the start, not with zero, and the log is
        // emptied.
        FAliveBefore = TTestRecord::Alive;
        TTestRecord::Destroyed.clear();
    }
    // Every test ends with all its objects gone, none twice.
    void TearDown() override { EXPECT_EQ(TTestRecord::Alive, FAliveBefore); }

    int FAliveBefore = 0;
};

TEST_F(TOwnershipTest, destroying_an_owner_destroys_each_owned_component_exactly_once)
{
    auto root = std::make_unique<TTestShape>();
    root->SetName("R");
    // The parent chain runs across the ownership tree on purpose: A <- B <- C, and A1 (owned by A) sits on D.
    auto& a = AddShape(*root, "A", root.get());
    auto& b = AddShape(*root, "B", &a);
    AddShape(*root, "C", &b);
    auto& d = AddShape(*root, "D", root.get());
    AddShape(a, "A1", &d);
    // Six are the root, A, B, C, D and A1.
    ASSERT_EQ(TTestRecord::Alive, FAliveBefore + 6);

    // Destroying the root has to unwind parent links that cross the ownership tree. B is a child
    // of its sibling A, and A1 is destroyed by A while listed as a child of D, so each destructor
    // may meet relatives that are already gone or about to go.
    root.reset();

    EXPECT_EQ(Sorted(TTestRecord::Destroyed), (std::vector<std::string>{"A", "A1", "B", "C", "D", "R"}));
}

TEST_F(TOwnershipTest, Free_destroys_the_component_and_what_it_owns_and_takes_it_off_its_owner)
{
    auto root = std::make_unique<TTestShape>();
    auto& a = AddShape(*root, "A");
    auto& b = AddShape(*root, "B");
    auto& c = AddShape(*root, "C");
    AddShape(b, "B1");

    // From here on b refers to a destroyed object, so the checks below go by name and through the
    // root. B1 was owned by B and goes with it.
    b.Free();

    EXPECT_EQ(Sorted(TTestRecord::Destroyed), (std::vector<std::string>{"B", "B1"}));
    ASSERT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(0), &a);
    // C moves up from index 2 to index 1: the remaining components close the gap and keep their
    // order.
    EXPECT_EQ(root->Components(1), &c);
    EXPECT_EQ(root->FindComponent("B"), nullptr);
    // The name is free again.
    EXPECT_NO_THROW(AddShape(*root, "b"));
}

// Panel is the parent of K1 and K2 but not their owner; the root owns the three of them. Freeing
// Panel must therefore clear the children's parent links without destroying the children.
TEST_F(TOwnershipTest, a_destroyed_parent_leaves_children_owned_elsewhere_orphaned_but_alive)
{
    auto root = std::make_unique<TTestShape>();
    root->SetName("R");
    auto& panel = AddShape(*root, "Panel");
    auto& k1 = AddShape(*root, "K1", &panel);
    auto& k2 = AddShape(*root, "K2", &panel);

    panel.Free();

    // One entry is expected, so no sorting is needed. K1 or K2 in this list would mean that the
    // parent had destroyed children it does not own.
    EXPECT_EQ(TTestRecord::Destroyed, (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(k1.Parent(), nullptr);
    EXPECT_EQ(k2.Parent(), nullptr);
    EXPECT_EQ(root->ComponentCount(), 2);
    // The orphans are whole: they can be placed again, and their owner still destroys them once.
    k1.SetParent(root.get());
    EXPECT_EQ(root->ChildrenCount(), 1);
    // Panel's entry is dropped here, so the last check sees just what the root destroys.
    TTestRecord::Destroyed.clear();
    root.reset();
    EXPECT_EQ(Sorted(TTestRecord::Destroyed), (std::vector<std::string>{"K1", "K2", "R"}));
}

// The opposite case to a dying parent: here the child goes and the parent must drop it from its
// list, whether the child is freed directly or taken down by its owner.
TEST_F(TOwnershipTest, a_destroyed_child_leaves_its_parent_when_the_parent_lives_on)
{
    struct TCase {
        const char* label;
        bool freeIt; // else destroy the child's owner, a different tree
    };
    constexpr TCase cases[] = {{"the child is freed", true}, {"the child's owner is destroyed", false}};
    for (const auto& c : cases) {
        auto form = std::make_unique<TTestShape>();
        auto& panel = AddShape(*form, "Panel");
        auto& before = AddShape(*form, "Before", &panel);
        // Child belongs to a second tree but sits on a panel of the first, so destroying its owner
        // leaves the panel alive.
        auto elsewhere = std::make_unique<TTestShape>();
        auto& child = AddShape(*elsewhere, "Child", &panel);
        // Child is placed between Before and After, so the removal happens in the middle of the
        // list: After must move from index 2 to index 1.
        auto& after = AddShape(*form, "After", &panel);
        ASSERT_EQ(panel.ChildrenCount(), 3) << c.label;

        if (c.freeIt)
            child.Free();
        else
            elsewhere.reset();

        // Under the sanitizers, a stale pointer left in the parent's list would be read here.
        ASSERT_EQ(panel.ChildrenCount(), 2) << c.label;
        EXPECT_EQ(panel.Children(0), &before) << c.label;
        EXPECT_EQ(panel.Children(1), &after) << c.label;
        for (int i = 0; i < panel.ChildrenCount(); ++i)
            EXPECT_EQ(panel.Children(i)->Parent(), &panel) << c.label;
    }
}

// The chain is a over b over c, with a at the top. Placing a on itself, on b or on c would close a
// loop, and a walk up the parents would then never reach a null parent.
TEST_F(TOwnershipTest, SetParent_refuses_a_cycle_and_leaves_the_tree_as_it_was)
{
    struct TCase {
        const char* label;
        int newParent; // index into {a, b, c}: a becomes a child of it
    };
    constexpr TCase cases[] = {
        {"itself", 0},
        {"its own child", 1},
        {"its own grandchild", 2},
    };
    for (const auto& k : cases) {
        auto root = std::make_unique<TTestShape>();
        auto& a = AddShape(*root, "Alpha");
        auto& b = AddShape(*root, "B", &a);
        auto& c = AddShape(*root, "C", &b);
        TTreeObject* nodes[] = {&a, &b, &c};

        try {
            a.SetParent(nodes[k.newParent]);
            ADD_FAILURE() << k.label << ": no exception";
        } catch (const EComponentError& e) {
            // The message must name the component being moved. It is called Alpha because a single
            // letter could turn up in the text by chance.
            EXPECT_NE(std::string(e.what()).find("Alpha"), std::string::npos) << k.label << ": " << e.what();
        }
        // Both sides of each link are checked, the parent pointers and the child counts, since a
        // refusal that came too late could have changed one and not the other.
        EXPECT_EQ(a.Parent(), nullptr) << k.label;
        EXPECT_EQ(b.Parent(), &a) << k.label;
        EXPECT_EQ(c.Parent(), &b) << k.label;
        EXPECT_EQ(a.ChildrenCount(), 1) << k.label;
        EXPECT_EQ(b.ChildrenCount(), 1) << k.label;
        EXPECT_EQ(c.ChildrenCount(), 0) << k.label;
    }
}

// A move has to take the child off the old list and append it to the new one. On a the child B is
// already at index 0, so C lands at index 1.
TEST_F(TOwnershipTest, reparenting_moves_the_child_from_its_old_parent_to_the_new)
{
    auto root = std::make_unique<TTestShape>();
    auto& a = AddShape(*root, "A");
    auto& b = AddShape(*root, "B", &a);
    auto& c = AddShape(*root, "C", &b);

    c.SetParent(&a); // up the tree, to its grandparent: not a cycle
    EXPECT_EQ(b.ChildrenCount(), 0);
    ASSERT_EQ(a.ChildrenCount(), 2);
    EXPECT_EQ(a.Children(1), &c);
    EXPECT_EQ(c.Root(), &a);

    c.SetParent(nullptr);
    EXPECT_EQ(a.ChildrenCount(), 1);
    // A node without a parent is its own root, so Root does not return null for a detached node.
    EXPECT_EQ(c.Root(), &c);
}

// A node that looks at the whole tree whenever it is told of a change: what it finds then is what
// anyone may keep for as long as the tree's generation stays the same.
class TWatchedNode : public TTreeObject {
public:
    using TLook = std::vector<std::pair<const TTreeObject*, std::vector<const TTreeObject*>>>; // parent, children
    // One snapshot: the generation, the shape of the tree at that moment, and the notification
    // that caused it, for the failure message.
    struct TSeen {
        std::uint64_t Generation;
        TLook Tree;
        const char* When;
    };
    // Live nodes in order of construction. A snapshot has one entry per node in this order, so two
    // snapshots compare equal only if the same links stand at the same places.
    static inline std::vector<TWatchedNode*> All;
    static inline std::vector<TSeen> Seen;

    TWatchedNode() { All.push_back(this); }
    // This runs before the base class destructor, so a dying node is already off the list when the
    // base part is torn down, and a snapshot taken by a relative during that time does not read
    // it.
    ~TWatchedNode() override { std::erase(All, this); }

    // Walks the live nodes, copies each one's parent and children as plain pointers, and stores
    // them with the current generation. The copies are later compared but not followed, so they
    // may point to nodes that have since been destroyed.
    static void Look(const char* when)
    {
        TLook tree;
        for (const TWatchedNode* node : All) {
            std::vector<const TTreeObject*> children;
            for (int i = 0; i < node->ChildrenCount(); ++i)
                children.push_back(node->Children(i));
            tree.push_back({node->Parent(), children});
        }
        Seen.push_back({TreeGeneration(), tree, when});
    }

protected:
    void ParentChanged() override { Look("its parent changed"); }
    void ChildrenChanged() override { Look("its children changed"); }
    void RootChanged() override { Look("its root changed"); }
};

// Code that caches something about the tree can compare generations to learn whether its copy is
// stale. That works only if the number moves before the first notification goes out; otherwise a
// listener would see a changed tree under the old number.
TEST_F(TOwnershipTest, the_tree_s_generation_moves_on_before_anyone_is_told_of_a_change)
{
    struct TNodes {
        std::unique_ptr<TWatchedNode> Root, A, B, C, D; // C and D on A, A and B on the root
    };
    struct TCase {
        const char* label;
        std::function<void(TNodes&)> change;
    };
    const TCase cases[] = {
        {"a node moves to another parent", [](TNodes& n) { n.C->SetParent(n.B.get()); }},
        {"a node leaves its parent", [](TNodes& n) { n.C->SetParent(nullptr); }},
        {"a node with its children moves", [](TNodes& n) { n.A->SetParent(n.B.get()); }},
        {"a parent of two goes", [](TNodes& n) { n.A.reset(); }},
        {"a child goes", [](TNodes& n) { n.C.reset(); }},
    };
    for (const auto& c : cases) {
        TNodes n;
        // The nodes are made in the order Root, A, B, C, D, which is also their order in a
        // snapshot.
        for (auto* node : {&n.Root, &n.A, &n.B, &n.C, &n.D})
            *node = std::make_unique<TWatchedNode>();
        n.A->SetParent(n.Root.get());
        n.B->SetParent(n.Root.get());
        n.C->SetParent(n.A.get());
        n.D->SetParent(n.A.get());
        // Building the tree has sent notifications of its own; they are dropped so that the first
        // snapshot is the one taken just before the change.
        TWatchedNode::Seen.clear();
        TWatchedNode::Look("before");
        c.change(n);
        TWatchedNode::Look("after");

        const auto& seen = TWatchedNode::Seen;
        // The first and last snapshots are the explicit ones around the change, so the generation
        // must differ between them even if no notification was sent.
        EXPECT_NE(seen.front().Generation, seen.back().Generation) << c.label;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            // Neighbours are compared in pairs. If a node had moved but its notification still saw
            // the generation of the "before" snapshot, the numbers would match while the trees
            // differ, and the check would fail. A new generation with an unchanged tree is
            // accepted.
            if (seen[i].Generation == seen[i - 1].Generation) {
                EXPECT_EQ(seen[i].Tree, seen[i - 1].Tree)
                    << c.label << ": the tree changed between '" << seen[i - 1].When << "' and '" << seen[i].When
                    << "' while its generation stayed " << seen[i].Generation;
            }
        }
    }
}

TEST_F(TOwnershipTest, names_are_unique_among_one_owners_components_without_regard_to_case)
{
    struct TCase {
        const char* label;
        std::function<void(TTestShape& owner, TTestShape& circle, TTestShape& other)> act;
        const char* refusedName; // named in the error; nullptr when the row is allowed
    };
    const TCase cases[] = {
        {"renaming a sibling to a taken name in other case",
         [](TTestShape&, TTestShape&, TTestShape& other) { other.SetName("CIRCLE1"); }, "CIRCLE1"},
        {"inserting a component whose name is taken",
         [](TTestShape& owner, TTestShape&, TTestShape&) {
             // The extra shape gets its name while it has no owner, so the clash can first show on
             // insertion. Ownership has been handed over by then, and the refused shape must still
             // be destroyed.
             auto extra = std::make_unique<TTestShape>();
             extra->SetName("circle1");
             owner.InsertComponent(std::move(extra));
         },
         "circle1"},
        {"a second empty name", [](TTestShape& owner, TTestShape&, TTestShape&) { AddShape(owner, ""); }, nullptr},
        {"renaming a component to its own name in other case",
         [](TTestShape&, TTestShape& circle, TTestShape&) { circle.SetName("CIRCLE1"); }, nullptr},
        {"the same name under another owner",
         [](TTestShape&, TTestShape&, TTestShape& other) { AddShape(other, "Circle1"); }, nullptr},
        {"a name freed with its component",
         [](TTestShape& owner, TTestShape& circle, TTestShape&) {
             // The circle reference is dead after this. The row is an allowed one, so the loop
             // goes on to the next row before the later checks would read it.
             circle.Free();
             AddShape(owner, "Circle1");
         },
         nullptr},
    };
    for (const auto& c : cases) {
        auto owner = std::make_unique<TTestShape>();
        auto& circle = AddShape(*owner, "Circle1");
        auto& other = AddShape(*owner, ""); // unnamed, like the second one in some rows
        // Counted after the three shapes exist, so a refused fourth one must bring the number back
        // to this value.
        const int aliveBefore = TTestRecord::Alive;
        if (!c.refusedName) {
            EXPECT_NO_THROW(c.act(*owner, circle, other)) << c.label;
            continue;
        }
        try {
            c.act(*owner, circle, other);
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const EComponentError& e) {
            // The search heeds case, so the message must spell the name as it was asked for:
            // CIRCLE1, not the Circle1 already in the list.
            EXPECT_NE(std::string(e.what()).find(c.refusedName), std::string::npos) << c.label << ": " << e.what();
        }
        EXPECT_EQ(other.Name(), "") << c.label;
        EXPECT_EQ(circle.Name(), "Circle1") << c.label;
        EXPECT_EQ(owner->ComponentCount(), 2) << c.label;
        // A component refused by its new owner is not leaked.
        EXPECT_EQ(TTestRecord::Alive, aliveBefore) << c.label;
    }
}

// Add sets both relations in one call, whereas AddShape leaves the parent empty unless one is
// given. Because the panel owns the shape as well as showing it, freeing the panel destroys both.
TEST_F(TOwnershipTest, Add_creates_a_component_owned_by_and_placed_on_its_creator)
{
    auto root = std::make_unique<TTestShape>();
    auto& panel = AddShape(*root, "Panel");
    auto& shape = panel.Add<TTestShape>();
    EXPECT_EQ(shape.Owner(), &panel);
    EXPECT_EQ(shape.Parent(), &panel);
    shape.SetName("Dot");
    panel.Free();
    EXPECT_EQ(Sorted(TTestRecord::Destroyed), (std::vector<std::string>{"Dot", "Panel"}));
}

} // namespace
