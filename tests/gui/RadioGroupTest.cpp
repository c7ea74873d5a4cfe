// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/TForm.h"
#include "controls/TPanel.h"
#include "controls/TRadioButton.h"

namespace {

// Radio buttons one above the other on a shown form, the third inside a panel.
class TRadioForm : public testing::Test {
protected:
    // Builds the form anew for each test. It is shown and activated last, because Qt gives a
    // widget keyboard focus only in the active window, and the arrow-key test relies on
    // hasFocus().
    void SetUp() override
    {
        FForm.SetClientWidth(200);
        FForm.SetClientHeight(120);
        auto& panel = FForm.Add<TPanel>();
        panel.Position().SetY(40);
        panel.SetWidth(200);
        panel.SetHeight(80);
        for (int i = 0; i < 4; ++i) {
            auto& button = i == 2 ? panel.Add<TRadioButton>() : FForm.Add<TRadioButton>();
            button.Position().SetX(8);
            // Positions are relative to the parent: the third button's 4 inside the panel at 40
            // comes to 44 on the form, the same as 4 + 20 * 2, so the column keeps its even
            // spacing of 20.
            button.Position().SetY(i == 2 ? 4 : 4 + 20 * i);
            button.SetWidth(120);
            button.SetHeight(19);
            button.SetText("option " + std::to_string(i));
            // Logs the index of the button whose OnClick fired, so a test can check both which
            // handlers ran and in what order.
            button.SetOnClick([this, i](TObject*) { clicks.push_back(i); });
            buttons.push_back(&button);
        }
        FForm.Show();
        QApplication::setActiveWindow(FForm.Window());
    }

    // Assigns names by index, so groups may hold at most as many entries as there are buttons.
    // Renaming a checked button can uncheck another one, so tests name the groups before they
    // check anything.
    void Name(const std::vector<std::string>& groups)
    {
        for (std::size_t i = 0; i < groups.size(); ++i)
            buttons[i]->SetGroupName(groups[i]);
    }

    std::vector<bool> Checked() const
    {
        std::vector<bool> checked;
        for (auto* button : buttons)
            checked.push_back(button->IsChecked());
        return checked;
    }

    std::vector<TRadioButton*> buttons;
    std::vector<int> clicks;

private:
    TForm FForm;
};

// Sends the key to the given button whether or not it has the focus, so the caller has to pass the
// button that the choice has moved to.
void Press(TRadioButton& button, Qt::Key key)
{
    QTest::keyClick(button.Widget(), key);
}

} // namespace

TEST_F(TRadioForm, checking_a_button_unchecks_only_those_of_its_group_by_name_ignoring_case_across_panels)
{
    struct Case {
        const char* what;
        std::vector<std::string> groups;
        std::vector<bool> firstOfEachGroup; // checked after checking every button, the last first
    };
    const Case cases[] = {
        {"one unnamed group", {"", "", "", ""}, {true, false, false, false}},
        {"two groups", {"a", "b", "a", "b"}, {true, true, false, false}},
        {"names match without regard to case", {"Mode", "mode", "x", "MODE"}, {true, false, true, false}},
        {"each alone", {"1", "2", "3", "4"}, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        Name(c.groups);
        // Going backwards leaves the lowest index of each group checked. With Mode, mode, x, MODE:
        // 3 is checked, then 2, then 1 unchecks 3, then 0 unchecks 1, which leaves 0 and 2.
        for (int i = 3; i >= 0; --i)
            buttons[std::size_t(i)]->SetIsChecked(true);
        EXPECT_EQ(Checked(), c.firstOfEachGroup) << c.what;
        // Starts the next case with nothing checked; a leftover check would otherwise move between
        // groups while Name renames the buttons one by one.
        for (auto* button : buttons)
            button->SetIsChecked(false);
    }
}

TEST_F(TRadioForm, arrow_keys_move_the_choice_within_the_group_and_raise_OnClick)
{
    Name({"g", "other", "g", "g"});
    buttons[0]->SetIsChecked(true);
    buttons[0]->Widget()->setFocus();

    Press(*buttons[0], Qt::Key_Down); // skips the button of the other group
    EXPECT_TRUE(buttons[2]->Widget()->hasFocus());
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, false}));
    Press(*buttons[2], Qt::Key_Down);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false, true}));
    Press(*buttons[3], Qt::Key_Down); // the last stays chosen
    EXPECT_TRUE(buttons[3]->Widget()->hasFocus());
    Press(*buttons[3], Qt::Key_Up);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, false}));
    // Neither the initial SetIsChecked nor the Down on the last button adds an entry: only the
    // three moves that changed the choice do, to 2, to 3 and back to 2.
    EXPECT_EQ(clicks, (std::vector<int>{2, 3, 2}));
}

TEST_F(TRadioForm, a_clicked_button_stays_checked_and_the_program_may_still_uncheck_it)
{
    QTest::mouseClick(buttons[1]->Widget(), Qt::LeftButton);
    QTest::mouseClick(buttons[1]->Widget(), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, false}));

    buttons[1]->SetIsChecked(false);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false, false}));
    QTest::mouseClick(buttons[0]->Widget(), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false, false}));
    // The second click on button 1 changed no state but still raised OnClick, while unchecking it
    // from code raised nothing.
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0}));
}

TEST_F(TRadioForm, a_button_that_changes_group_leaves_the_old_one_and_takes_the_check_in_the_new)
{
    Name({"a", "a", "b", "b"});
    buttons[0]->SetIsChecked(true);
    buttons[2]->SetIsChecked(true);

    buttons[1]->SetIsChecked(true); // in a: unchecks 0
    // The capital B also shows that joining a group ignores case.
    buttons[1]->SetGroupName("B");  // checked, joins b: takes the check from 2
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, false}));
    buttons[0]->SetIsChecked(true); // a has only 0 now
    EXPECT_EQ(Checked(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(TRadioForm, screen_readers_are_told_each_is_a_radio_button)
{
    for (auto* button : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->Widget());
        // Stops the test here on null, since the next line dereferences the pointer.
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton) << button->Text();
    }
}
