// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <QAccessible>
#include <QWidget>

#include "TFormFixture.h"
#include "forms/Main.h"

namespace {

// One node met by Walk. The defaulted comparison covers role, name and depth, so two lists of
// entries are equal only when every node agrees and stands in the same order.
struct TEntry {
    QAccessible::Role Role;
    std::string Name;
    int Depth;
    bool operator==(const TEntry&) const = default;
};

// Lets googletest print a readable entry when the lists differ. It is found through the namespace
// it shares with TEntry, so the two must stay together.
std::ostream& operator<<(std::ostream& out, const TEntry& e)
{
    return out << "{role " << int(e.Role) << ", \"" << e.Name << "\", depth " << e.Depth << "}";
}

// The tree below `node`, depth first, checking on the way that every child knows its parent.
void Walk(QAccessibleInterface* node, int depth, std::vector<TEntry>& entries)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        EXPECT_EQ(child->parent(), node) << child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(node->indexOfChild(child), i);
        // The node is recorded before its children, so a parent comes directly ahead of its
        // subtree: the pane at depth 0, then its circle at depth 1. A combo box gets its own entry
        // too, though nothing beneath it is walked.
        entries.push_back({child->role(), child->text(QAccessible::Name).toStdString(), depth});
        if (child->role() != QAccessible::ComboBox) // its list is Qt's
            Walk(child, depth + 1, entries);
    }
}

} // namespace

using TMainFormAccessibility = TFormFixture<TForm3, Form3>;

TEST_F(TMainFormAccessibility, names_every_control_with_its_role_the_painted_ones_included)
{
    form->Show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->Window());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Form3");

    std::vector<TEntry> entries;
    Walk(window, 0, entries);
    // Walk starts with the window's children, so the window has no entry and depth 0 means
    // directly inside it. The order of the rows matters as much as their content.
    const std::vector<TEntry> expected = {
        {QAccessible::Button, "Run", 0},
        {QAccessible::ComboBox, "Interpolation", 0},
        {QAccessible::Pane, "Animation area", 0},
        {QAccessible::Graphic, "Circle", 1},
        {QAccessible::ComboBox, "Animation type", 0},
        {QAccessible::RadioButton, "TFloatAnimation", 0},
        {QAccessible::RadioButton, "AnimationFloat", 0},
    };
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->cbbAnimation->Widget())->text(QAccessible::Value), "atIn")
        << "the choice is told beside the name";
}

TEST_F(TMainFormAccessibility, the_circle_tells_where_it_is_and_is_found_there)
{
    form->Show();
    QAccessibleInterface* circle = form->Circle1->Accessible();
    // Accessible rectangles are in screen coordinates, so the expected ones are worked out within
    // the window and then shifted by wherever its top left corner landed.
    const QPoint origin = form->Window()->mapToGlobal(QPoint(0, 0));
    // Circle1 at (0, 35.5) in Panel1 at (16, 88), 50 by 50: the pixels from (16, 123) to (66, 174).
    EXPECT_EQ(circle->rect(), QRect(16, 123, 50, 51).translated(origin));
    EXPECT_EQ(circle->text(QAccessible::Description), "x 0, y 35.5");
    EXPECT_FALSE(circle->state().invisible);

    form->Circle1->Position().SetX(100);
    // The same interface is asked again after the move and must give the new place. Left is 16 +
    // 100 = 116; vertically 123.5 to 173.5 still widens to whole pixels, 123 to 174, hence 51
    // high.
    EXPECT_EQ(circle->rect(), QRect(116, 123, 50, 51).translated(origin));
    EXPECT_EQ(circle->text(QAccessible::Description), "x 100, y 35.5");

    // A point inside the moved circle: 116 + 25 and 123 + 25, in screen coordinates as childAt
    // expects.
    const QPoint centre = origin + QPoint(141, 148);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->Window());
    QAccessibleInterface* panel = window->childAt(centre.x(), centre.y());
    // The window answers with its direct child, and the panel must then be asked for the circle.
    // This check is an ASSERT because the next lines call through the pointer.
    ASSERT_EQ(panel, form->Panel1->Accessible());
    EXPECT_EQ(panel->childAt(centre.x(), centre.y()), circle);
    // Window point (20, 100) is inside the panel, which starts at (16, 88), but left of the
    // circle's 116 and above its 123.
    EXPECT_EQ(panel->childAt(origin.x() + 20, origin.y() + 100), nullptr) << "panel, but no circle there";
}

TEST(ControlAccessibility, a_painted_controls_entry_goes_with_the_control)
{
    TForm form;
    auto& circle = form.Add<TCircle>();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.Window());
    ASSERT_EQ(window->childCount(), 1);
    // The id is kept because it can still be looked up once the control is gone, whereas the
    // interface pointer must not be used after Free.
    const QAccessible::Id id = QAccessible::uniqueId(circle.Accessible());
    EXPECT_EQ(window->child(0), circle.Accessible());

    circle.Free();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(window->childCount(), 0);
}
