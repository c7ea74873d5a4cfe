// SPDX-License-Identifier: MIT
// Controls used as the demo never uses them: geometry the toolkit cannot hold, a control that
// outlives the form it was placed on, and controls placed on a panel before or after the panel
// joins a form.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/TAction.h"
#include "controls/TButton.h"
#include "controls/TCircle.h"
#include "controls/TForm.h"
#include "controls/TPanel.h"
#include "controls/TRadioButton.h"
#include "objects/Exceptions.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TControlGeometry, coordinates_and_sizes_beyond_what_the_toolkit_holds_are_refused_naming_the_property)
{
    struct TGeometryCase {
        const char* label;
        void (*Set)(TControl& control);
        const char* message;
    };
    // Two wordings are pinned. A position out of range is refused with the range, even when it is
    // infinite, while a size that is infinite or not a number is refused as not finite.
    const TGeometryCase cases[] = {
        {"an X past the range", [](TControl& c) { c.Position().SetX(3e9f); },
         "X must be from -16777215 to 16777215, not 3e+09"},
        {"the smallest int as Y, which overflows the toolkit's rectangles",
         [](TControl& c) { c.Position().SetY(-2147483648.0f); },
         "Y must be from -16777215 to 16777215, not -2147483648"},
        {"a width that made a frame take seconds", [](TControl& c) { c.SetWidth(2.2e9f); },
         "Width must be from 0 to 16777215, not 2.2e+09"},
        {"a height that is not a number", [](TControl& c) { c.SetHeight(std::nanf("")); },
         "Height must be a finite number, not nan"},
        {"a width of minus infinity", [](TControl& c) { c.SetWidth(-kInf); },
         "Width must be a finite number, not -inf"},
        {"an infinite X", [](TControl& c) { c.Position().SetX(kInf); },
         "X must be from -16777215 to 16777215, not inf"},
    };
    TForm form;
    auto& button = form.Add<TButton>();
    button.Position().SetX(8);
    button.Position().SetY(16);
    button.SetWidth(100);
    button.SetHeight(25);
    for (const auto& c : cases) {
        try {
            c.Set(button);
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const EPropertyError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.label;
        }
        // The setter has to refuse before it changes anything: the same button serves the next
        // case, which expects this same rectangle.
        EXPECT_EQ(button.Widget()->geometry(), QRect(8, 16, 100, 25)) << c.label << ": the control moved";
    }
}

TEST(TControlGeometry, the_ends_of_the_range_reach_the_toolkit_as_they_are_and_a_negative_size_counts_as_0)
{
    TForm form;
    auto& button = form.Add<TButton>();
    // A float holds every whole number up to 16777216 exactly, so 16777215 reaches the int
    // rectangle without rounding.
    button.Position().SetX(16777215);
    button.Position().SetY(-16777215);
    button.SetWidth(16777215);
    // A finite negative size is not refused as a form's negative size is: -5 is taken as 0, both
    // in the property and on the widget.
    button.SetHeight(-5);
    EXPECT_EQ(button.Height(), 0.0f);
    EXPECT_EQ(button.Widget()->geometry(), QRect(16777215, -16777215, 16777215, 0));
}

TEST(TFormGeometry, a_client_size_beyond_any_screen_is_refused_naming_the_property)
{
    struct TSizeCase {
        const char* label;
        void (*Set)(TForm& form);
        const char* message;
    };
    // The last two cases sit just outside the range, -1 below 0 and 8193 above 8192, and so pin
    // both ends.
    const TSizeCase cases[] = {
        {"a width whose window would take gigabytes", [](TForm& f) { f.SetClientWidth(16777215); },
         "ClientWidth must be from 0 to 8192, not 16777215"},
        {"the largest int as height", [](TForm& f) { f.SetClientHeight(2147483647); },
         "ClientHeight must be from 0 to 8192, not 2147483647"},
        {"a negative width", [](TForm& f) { f.SetClientWidth(-1); }, "ClientWidth must be from 0 to 8192, not -1"},
        {"one past the largest height", [](TForm& f) { f.SetClientHeight(8193); },
         "ClientHeight must be from 0 to 8192, not 8193"},
    };
    TForm form;
    form.SetClientWidth(349);
    form.SetClientHeight(228);
    for (const auto& c : cases) {
        try {
            c.Set(form);
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const EPropertyError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.label;
        }
        EXPECT_EQ(form.ClientWidth(), 349) << c.label;
        EXPECT_EQ(form.ClientHeight(), 228) << c.label;
    }
    // Together with the refusal of 8193 above, this fixes the limit as inclusive.
    form.SetClientWidth(8192);
    EXPECT_EQ(form.ClientWidth(), 8192) << "the largest is a size like any other";
}

TEST(TWidgetOwnership, a_control_owned_elsewhere_outlives_the_form_it_was_placed_on)
{
    // The form's window is the toolkit's parent of the button's widget; the form goes first.
    auto form = std::make_unique<TForm>();
    auto button = std::make_unique<TButton>();
    button->SetParent(form.get());
    // The precondition for the rest: a Qt widget deletes its child widgets when it is destroyed,
    // so the button's widget is at stake only while the window is its parent.
    ASSERT_EQ(button->Widget()->parentWidget(), form->Window());
    form->Show();

    form.reset();
    EXPECT_EQ(button->Parent(), nullptr);
    // The widget has to come off the window before the window goes; otherwise the button would
    // hold a deleted widget and this line would read freed memory.
    EXPECT_EQ(button->Widget()->parentWidget(), nullptr) << "still on a window that is gone";
    EXPECT_FALSE(button->Widget()->isVisible());
    button.reset();
}

TEST(TWidgetOwnership, a_control_owned_elsewhere_can_move_to_another_form)
{
    auto first = std::make_unique<TForm>();
    TForm second;
    auto button = std::make_unique<TButton>();
    button->SetParent(first.get());
    // Moves straight from form to form, with no SetParent(nullptr) between. The first form must
    // forget the button, or its end on the next line could detach it from the second.
    button->SetParent(&second);
    first.reset();
    EXPECT_EQ(button->Widget()->parentWidget(), second.Window());
    button.reset();
    EXPECT_EQ(second.ChildrenCount(), 0);
}

// A control finds its form and its place through what it sits on, whatever changes above it.
TEST(TPlacement, a_control_follows_every_change_above_it)
{
    TForm first, second;
    auto outer = std::make_unique<TPanel>();
    outer->Position().SetX(10);
    outer->Position().SetY(20);
    auto other = std::make_unique<TPanel>();
    other->Position().SetX(100);
    other->Position().SetY(50);
    other->SetParent(&second);
    // Owned by the outer panel, so the inner panel and its circle survive the step that destroys
    // the other panel they were moved onto.
    auto& inner = outer->Add<TPanel>();
    inner.Position().SetX(3);
    inner.Position().SetY(4);
    auto& circle = inner.Add<TCircle>();
    circle.Position().SetX(5);
    circle.Position().SetY(6);
    circle.SetWidth(8);
    circle.SetHeight(8);

    struct TStep {
        const char* label;
        std::function<void()> change;
        TForm* form;
        float left, top;
    };
    // The steps build on one another, so their order matters. The place is the sum of the
    // positions up the chain: first 10 + 3 + 5 = 18 and 20 + 4 + 6 = 30; with the inner panel at X
    // 13, 28; on the other panel 100 + 13 + 5 = 118 and 50 + 4 + 6 = 60; with that panel gone 13 +
    // 5 = 18 and 4 + 6 = 10.
    const TStep steps[] = {
        {"on a panel on a panel on nothing", [] {}, nullptr, 18, 30},
        {"the outer panel placed on a form", [&] { outer->SetParent(&first); }, &first, 18, 30},
        {"its panel moved", [&] { inner.Position().SetX(13); }, &first, 28, 30},
        {"its panel moved onto a panel of another form", [&] { inner.SetParent(other.get()); }, &second, 118, 60},
        {"that panel taken off its form", [&] { other->SetParent(nullptr); }, nullptr, 118, 60},
        {"that panel moved onto the first form", [&] { other->SetParent(&first); }, &first, 118, 60},
        {"that panel destroyed", [&] { other.reset(); }, nullptr, 18, 10},
    };
    for (const auto& step : steps) {
        // No event loop turns between the change and the checks, so form and place must be right
        // as soon as the change returns.
        step.change();
        EXPECT_EQ(circle.Form(), step.form) << step.label;
        EXPECT_EQ(circle.AbsoluteRect(), (TRectF{step.left, step.top, step.left + 8, step.top + 8})) << step.label;
    }
}

// A panel with a button and an action on it, where the form, the panel and what sits on it may
// each have another owner: whatever the form's window held of them must leave it with the form,
// however deep they sit, and a panel that joins a form brings all it holds onto the form's window.
struct TNested {
    // Borrowed pointers: the owners given to the constructor hold the three objects, and a pointer
    // dangles once its owner is gone.
    TPanel* Panel = nullptr;
    TButton* Button = nullptr;
    TAction* Action = nullptr;
    int Runs = 0;

    // The panel goes onto placeOn, if given, before anything is placed on the panel.
    TNested(TComponent& panelOwner, TComponent& contentOwner, TTreeObject* placeOn = nullptr)
    {
        Panel = &panelOwner.InsertComponent(std::make_unique<TPanel>());
        // With no placeOn the panel stays on nothing, and what follows lands on a panel that has
        // no form yet.
        Panel->SetParent(placeOn);
        Button = &contentOwner.InsertComponent(std::make_unique<TButton>());
        Action = &contentOwner.InsertComponent(std::make_unique<TAction>());
        Button->SetParent(Panel);
        Action->SetParent(Panel);
        Action->SetShortCut("F5");
        // The handler keeps this, so the struct must stay where it was built for as long as the
        // action can run.
        Action->SetOnExecute([this](TObject*) { ++Runs; });
    }
};

// A void function, as ASSERT_TRUE needs to return from it; a window that does not become active
// ends this helper and not the test that calls it.
void PressOn(TForm& form, Qt::Key key)
{
    form.Show();
    QApplication::setActiveWindow(form.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    QTest::keyClick(form.Window(), key);
}

TEST(TWidgetOwnership, what_sits_on_a_panel_owned_elsewhere_leaves_the_window_of_a_form_that_goes_first)
{
    struct TCase {
        const char* label;
        bool panelOwnedByForm;
    };
    constexpr TCase cases[] = {
        {"the panel, the button and the action owned elsewhere", false},
        {"the panel owned by the form, the button and the action elsewhere", true},
    };
    for (const auto& c : cases) {
        auto elsewhere = std::make_unique<TComponent>();
        auto form = std::make_unique<TForm>();
        TNested nested(c.panelOwnedByForm ? static_cast<TComponent&>(*form) : *elsewhere, *elsewhere, form.get());
        // The widget hangs on the form's window itself although the button sits on a panel, so
        // releasing it takes more than detaching what sits directly on the form.
        ASSERT_EQ(nested.Button->Widget()->parentWidget(), form->Window()) << c.label;
        PressOn(*form, Qt::Key_F5);
        ASSERT_EQ(nested.Runs, 1) << c.label;

        // Where the form owns the panel it destroys it here, and nested.Panel must not be used in
        // that case afterwards.
        form.reset();
        EXPECT_EQ(nested.Button->Widget()->parentWidget(), nullptr) << c.label << ": still on a window that is gone";
        EXPECT_FALSE(nested.Button->Widget()->isVisible()) << c.label;
        // A second form takes what is left, and the keys act there, once.
        TForm second;
        if (c.panelOwnedByForm) {
            nested.Button->SetParent(&second);
            nested.Action->SetParent(&second);
        } else {
            nested.Panel->SetParent(&second);
        }
        EXPECT_EQ(nested.Button->Widget()->parentWidget(), second.Window()) << c.label;
        // Runs goes from 1 to 2; an action registered twice would make it 3.
        PressOn(second, Qt::Key_F5);
        EXPECT_EQ(nested.Runs, 2) << c.label;
        // Under AddressSanitizer a widget or a key listener freed with the first window is
        // freed here a second time.
        elsewhere.reset();
    }
}

TEST(TWidgetOwnership, a_panel_that_joins_a_form_brings_what_was_placed_on_it_before)
{
    TForm form;
    auto& group = form.Add<TRadioButton>();
    group.SetIsChecked(true);
    auto elsewhere = std::make_unique<TComponent>();
    TNested nested(*elsewhere, *elsewhere);
    auto& radio = nested.Panel->Add<TRadioButton>();
    auto& deeper = nested.Panel->Add<TPanel>().Add<TButton>();
    deeper.Position().SetX(4);
    nested.Panel->Position().SetX(40);
    nested.Panel->Position().SetY(30);
    ASSERT_EQ(nested.Button->Widget()->parentWidget(), nullptr);

    // This one call has to carry over the widgets, the radio button's group and the key listener,
    // down to the button on the nested panel.
    nested.Panel->SetParent(&form);
    form.Show();
    EXPECT_EQ(nested.Button->Widget()->parentWidget(), form.Window());
    EXPECT_TRUE(nested.Button->Widget()->isVisible());
    EXPECT_EQ(deeper.Widget()->parentWidget(), form.Window()) << "two levels down";
    EXPECT_TRUE(deeper.Widget()->isVisible()) << "two levels down";
    // 44 is 40 for the outer panel, 0 for the nested one and 4 for the button; 30 is the outer
    // panel's Y alone.
    EXPECT_EQ(deeper.Widget()->pos(), QPoint(44, 30)) << "at its place on the form";
    radio.SetIsChecked(true);
    EXPECT_FALSE(group.IsChecked()) << "the radio button joined the form's group";
    PressOn(form, Qt::Key_F5);
    EXPECT_EQ(nested.Runs, 1) << "the action listens on the form";

    nested.Panel->SetParent(nullptr);
    EXPECT_EQ(nested.Button->Widget()->parentWidget(), nullptr) << "off the form again";
    QTest::keyClick(form.Window(), Qt::Key_F5);
    EXPECT_EQ(nested.Runs, 1) << "the action no longer listens on the form";
    // The radio button is still checked from before; in a shared group, checking this one would
    // clear it.
    group.SetIsChecked(true);
    EXPECT_TRUE(radio.IsChecked()) << "the radio button left the form's group with its panel";
}

} // namespace
