// SPDX-License-Identifier: MIT
// Controls used as the demo never uses them: geometry the toolkit cannot hold, and a control that
// outlives the form it was placed on.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <QWidget>
#include <gtest/gtest.h>

#include "controls/TButton.h"
#include "controls/TCircle.h"
#include "controls/TForm.h"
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
        EXPECT_EQ(button.Widget()->geometry(), QRect(8, 16, 100, 25)) << c.label << ": the control moved";
    }
}

TEST(TControlGeometry, the_ends_of_the_range_reach_the_toolkit_as_they_are_and_a_negative_size_counts_as_0)
{
    TForm form;
    auto& button = form.Add<TButton>();
    button.Position().SetX(16777215);
    button.Position().SetY(-16777215);
    button.SetWidth(16777215);
    button.SetHeight(-5);
    EXPECT_EQ(button.Height(), 0.0f);
    EXPECT_EQ(button.Widget()->geometry(), QRect(16777215, -16777215, 16777215, 0));
}

TEST(TWidgetOwnership, a_control_owned_elsewhere_outlives_the_form_it_was_placed_on)
{
    // The form's window is the toolkit's parent of the button's widget; the form goes first.
    auto form = std::make_unique<TForm>();
    auto button = std::make_unique<TButton>();
    button->SetParent(form.get());
    ASSERT_EQ(button->Widget()->parentWidget(), form->Window());
    form->Show();

    form.reset();
    EXPECT_EQ(button->Parent(), nullptr);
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
    button->SetParent(&second);
    first.reset();
    EXPECT_EQ(button->Widget()->parentWidget(), second.Window());
    button.reset();
    EXPECT_EQ(second.ChildrenCount(), 0);
}

} // namespace
