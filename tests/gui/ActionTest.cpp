// SPDX-License-Identifier: MIT
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/TAction.h"
#include "controls/TForm.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

namespace {

// A form the reader can fill: the published field receives the action and the published method
// becomes its OnExecute handler. Runs counts the calls, which is how the tests see whether a key
// press got through.
class TActionForm : public TForm {
    PUBLISHED_CLASS(TActionForm, TForm)
    static void Publish(TClassInfo& info);

public:
    TAction* actGo = nullptr;
    int Runs = 0;
    void actGoExecute(TObject* sender)
    {
        EXPECT_EQ(sender, actGo);
        ++Runs;
    }
};

// These strings are what the reader matches, so they must equal the component name and the
// OnExecute value in the text of ReadActionForm.
void TActionForm::Publish(TClassInfo& info)
{
    info.Fields = {Field<&TActionForm::actGo>("actGo")};
    info.Methods = {Method<&TActionForm::actGoExecute>("actGoExecute")};
}

std::unique_ptr<TActionForm> ReadActionForm(const std::string& keys)
{
    std::string text = R"(ActionForm: TActionForm {
    actGo: TAction {
        ShortCut = "KEYS"
        OnExecute = actGoExecute
    }
}
)";
    text.replace(text.find("KEYS"), 4, keys);
    // Owned before reading starts, so the form is freed when ReadComponent throws.
    auto form = std::make_unique<TActionForm>();
    ReadComponent(*form, text, "ActionForm");
    return form;
}

// Qt delivers shortcuts only to the active window, so keys sent before activation could go
// unnoticed. ASSERT_TRUE needs a function returning void, and on failure it leaves only this
// helper, not the calling test.
void ShowActive(TForm& form)
{
    form.Show();
    QApplication::setActiveWindow(form.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
}

} // namespace

TEST(Action, its_keys_pressed_anywhere_in_its_form_run_OnExecute_once_even_when_held)
{
    auto form = ReadActionForm("Space");
    ShowActive(*form);

    QTest::keyClick(form->Window(), Qt::Key_Space);
    EXPECT_EQ(form->Runs, 1);

    // Held down: the first press runs it, the repeats that follow do not.
    QTest::simulateEvent(form->Window(), true, Qt::Key_Space, Qt::NoModifier, " ", false);
    // The last argument marks the event as an auto-repeat. The count goes from 1 to 2 on the first
    // press alone, and neither the repeats nor the release add to it.
    QTest::simulateEvent(form->Window(), true, Qt::Key_Space, Qt::NoModifier, " ", true);
    QTest::simulateEvent(form->Window(), true, Qt::Key_Space, Qt::NoModifier, " ", true);
    QTest::simulateEvent(form->Window(), false, Qt::Key_Space, Qt::NoModifier, " ", false);
    EXPECT_EQ(form->Runs, 2);

    QTest::keyClick(form->Window(), Qt::Key_R);
    EXPECT_EQ(form->Runs, 2) << "another key";
}

TEST(Action, keys_with_modifiers_are_spelt_as_in_a_menu)
{
    auto form = ReadActionForm("Ctrl+R");
    ShowActive(*form);
    QTest::keyClick(form->Window(), Qt::Key_R);
    EXPECT_EQ(form->Runs, 0);
    QTest::keyClick(form->Window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form->Runs, 1);
}

TEST(Action, keys_it_cannot_read_are_refused_naming_the_line_and_the_keys)
{
    // An unknown key name, a modifier with no key after it, and a valid modifier followed by an
    // unknown key.
    for (const char* keys : {"Spcae", "Ctrl+", "Ctrl+Spcae"}) {
        try {
            ReadActionForm(keys);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << keys << " was accepted";
        } catch (const EReadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("line 3"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("\"") + keys + "\""), std::string::npos) << message;
        }
    }

    // Set directly, without the reader, the same bad keys raise EPropertyError, and the action
    // needs no form for that.
    TAction action;
    action.SetShortCut("F5");
    EXPECT_THROW(action.SetShortCut("Spcae"), EPropertyError);
    EXPECT_EQ(action.ShortCut(), "F5") << "the keys it had stay";
    action.SetShortCut("");
    EXPECT_EQ(action.ShortCut(), "") << "no keys at all";
}

TEST(Action, listens_on_the_form_it_is_placed_on_and_nowhere_else)
{
    TForm first, second;
    auto& action = first.Add<TAction>();
    int runs = 0;
    action.SetOnExecute([&](TObject*) { ++runs; });
    action.SetShortCut("Space");
    ShowActive(second);
    QTest::keyClick(second.Window(), Qt::Key_Space);
    EXPECT_EQ(runs, 0) << "pressed on another form";

    // The keys were set while the action was on the first form; they are not set again, so they
    // must follow it to its new parent.
    action.SetParent(&second);
    QTest::keyClick(second.Window(), Qt::Key_Space);
    EXPECT_EQ(runs, 1) << "moved to the form where it is pressed";

    action.SetParent(nullptr);
    QTest::keyClick(second.Window(), Qt::Key_Space);
    EXPECT_EQ(runs, 1) << "on no form";
}
