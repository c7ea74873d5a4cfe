// SPDX-License-Identifier: MIT
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "TFormFixture.h"
#include "TGrabbedImage.h"
#include "forms/Main.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

namespace {

// The list keeps a plain number in each entry's object slot, so the pointer is cast back to an
// integer and never dereferenced.
int Attached(TComboBox& box, int index)
{
    return int(reinterpret_cast<std::intptr_t>(box.Items().Objects(index)));
}

// Copies the entries in list order, so one comparison with a literal vector checks count, order
// and spelling together.
std::vector<std::string> Texts(TComboBox& box)
{
    std::vector<std::string> texts;
    for (int i = 0; i < box.Items().Count(); ++i)
        texts.push_back(box.Items().Strings(i));
    return texts;
}

} // namespace

// Reads the definition into a bare TForm3 instead of using the fixture, so the values are the
// designed ones: Circle1 is still at (8, 32) here, while the set-up tests below find it at (0,
// 35.5).
TEST(MainFormDefinition, builds_the_designed_tree_before_OnCreate_runs)
{
    auto form = std::make_unique<TForm3>();
    ReadComponent(*form, LoadFormDefinition("TForm3"), "TFORM3");

    EXPECT_EQ(form->Name(), "Form3");
    EXPECT_EQ(form->Caption(), "Form3");
    EXPECT_EQ(form->ClientWidth(), 349);
    EXPECT_EQ(form->ClientHeight(), 228);
    EXPECT_EQ(form->FormFactor().Width(), 1600);
    EXPECT_EQ(form->FormFactor().Height(), 1200);
    EXPECT_EQ(form->FormFactor().Devices(), TDeviceKinds{TDeviceKind::dkDesktop});

    // One row per control. The parent is a TTreeObject because it can be the form or, for Circle1,
    // a panel.
    struct Expected {
        TControl* control;
        const char* name;
        const char* className;
        TTreeObject* parent;
        float x, y, width, height;
        bool focusEffectStored; // stored as False; otherwise the default, True
    };
    // The rows copy the form's control pointers, so the array has to be built after ReadComponent
    // has filled them in.
    const Expected controls[] = {
        {form->Button1, "Button1", "TButton", form.get(), 208, 48, 121, 25, true},
        {form->cbbInterpolation, "cbbInterpolation", "TComboBox", form.get(), 16, 48, 185, 22, true},
        {form->Panel1, "Panel1", "TPanel", form.get(), 16, 88, 313, 121, false},
        {form->Circle1, "Circle1", "TCircle", form->Panel1, 8, 32, 50, 50, false},
        {form->cbbAnimation, "cbbAnimation", "TComboBox", form.get(), 16, 16, 185, 22, true},
        {form->rbTFloatAnimation, "rbTFloatAnimation", "TRadioButton", form.get(), 208, 8, 120, 19, true},
        {form->rbAnimationFloat, "rbAnimationFloat", "TRadioButton", form.get(), 208, 24, 120, 19, true},
    };
    for (const auto& c : controls) {
        // ASSERT ends the test here, because the checks that follow dereference the pointer.
        ASSERT_NE(c.control, nullptr) << c.name;
        EXPECT_EQ(c.control->Name(), c.name);
        EXPECT_EQ(c.control->ClassName(), c.className) << c.name;
        // Owner and parent are separate links: the form owns every control in the table, including
        // Circle1, whose parent is Panel1.
        EXPECT_EQ(c.control->Owner(), form.get()) << c.name;
        EXPECT_EQ(c.control->Parent(), c.parent) << c.name;
        EXPECT_EQ(c.control->Position().X(), c.x) << c.name;
        EXPECT_EQ(c.control->Position().Y(), c.y) << c.name;
        EXPECT_EQ(c.control->Width(), c.width) << c.name;
        EXPECT_EQ(c.control->Height(), c.height) << c.name;
        // The property is phrased the other way round from the stored one. The false rows, Panel1
        // and Circle1, must report DisableFocusEffect() as true, the rest as false.
        EXPECT_EQ(c.control->DisableFocusEffect(), !c.focusEffectStored) << c.name;
    }

    ASSERT_NE(form->FloatAnimation1, nullptr);
    EXPECT_EQ(form->FloatAnimation1->Owner(), form.get());
    EXPECT_EQ(form->FloatAnimation1->Parent(), form->Circle1);
    // The comparison is exact, and the f suffix matters: a float holding 0.2 does not equal the
    // double 0.2.
    EXPECT_EQ(form->FloatAnimation1->Duration(), 0.2f);
    EXPECT_FALSE(form->FloatAnimation1->Enabled());
    EXPECT_FALSE(form->FloatAnimation1->Running());
    EXPECT_EQ(form->FloatAnimation1->PropertyName(), "");

    EXPECT_EQ(form->Button1->Text(), "Run");
    EXPECT_TRUE(form->Button1->OnClick());
    EXPECT_TRUE(form->OnCreate());
    for (auto* box : {form->cbbAnimation, form->cbbInterpolation}) {
        // Both lists are still empty and nothing is selected, which shows that OnCreate is
        // assigned but has not run yet. After set-up they hold 3 and 11 entries.
        EXPECT_EQ(box->Items().Count(), 0);
        EXPECT_EQ(box->ItemIndex(), -1);
        EXPECT_EQ(box->ListBoxResource(), "transparentlistboxstyle");
    }
    EXPECT_EQ(form->rbTFloatAnimation->Text(), "TFloatAnimation");
    EXPECT_TRUE(form->rbTFloatAnimation->IsChecked());
    EXPECT_EQ(form->rbAnimationFloat->Text(), "AnimationFloat");
    EXPECT_FALSE(form->rbAnimationFloat->IsChecked());
}

using TMainFormSetUp = TFormFixture<TForm3, Form3>;

// Accepted and ignored (TForm::Left says which and why): read and kept, and nothing follows them.
TEST(MainFormDefinition, keeps_the_form_place_it_does_not_follow)
{
    std::string text(LoadFormDefinition("TForm3"));
    // The newline in each pattern keeps a longer value that merely starts with 0 from matching,
    // and find takes the first match only.
    for (const auto& [from, to] :
         {std::pair{"    Left = 0\n", "    Left = 120\n"}, {"    Top = 0\n", "    Top = 45\n"}}) {
        const auto at = text.find(from);
        // If the definition no longer holds the line, the test stops here; replace would throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::string(from).size(), to);
    }
    auto form = std::make_unique<TForm3>();
    ReadComponent(*form, text, "TFORM3");

    EXPECT_EQ(form->Left(), 120);
    EXPECT_EQ(form->Top(), 45);
    // The form reports 120 and 45 while its window stays at the origin, so the values are stored
    // without moving anything.
    EXPECT_EQ(form->Window()->pos(), QPoint(0, 0));
}

TEST_F(TMainFormSetUp, centres_the_circle_at_the_left_of_the_panel_and_fills_both_lists)
{
    EXPECT_EQ(form->Circle1->Position().X(), 0.0f);
    // Panel1 is 121 high and the circle 50, so centring gives (121 - 50) / 2 = 35.5.
    EXPECT_EQ(form->Circle1->Position().Y(), 35.5f);

    EXPECT_EQ(Texts(*form->cbbAnimation), (std::vector<std::string>{"atIn", "atOut", "atInOut"}));
    EXPECT_EQ(Texts(*form->cbbInterpolation),
              (std::vector<std::string>{"itLinear", "itQuadratic", "itCubic", "itQuartic", "itQuintic", "itSinusoidal",
                                        "itExponential", "itCircular", "itElastic", "itBack", "itBounce"}));
    // Each entry carries its own index as the attached number, so entry 3 must give 3.
    for (auto* box : {form->cbbAnimation, form->cbbInterpolation})
        for (int i = 0; i < box->Items().Count(); ++i)
            EXPECT_EQ(Attached(*box, i), i) << box->Name() << " entry " << i;

    EXPECT_EQ(form->cbbAnimation->ItemIndex(), 0);
    EXPECT_EQ(form->cbbInterpolation->ItemIndex(), 0);
    // What the user sees in the closed boxes.
    EXPECT_EQ(static_cast<QComboBox*>(form->cbbAnimation->Widget())->currentText(), "atIn");
    EXPECT_EQ(static_cast<QComboBox*>(form->cbbInterpolation->Widget())->currentText(), "itLinear");
}

TEST_F(TMainFormSetUp, opens_a_349_by_228_window_titled_Form3_that_cannot_be_made_smaller)
{
    form->Show();
    QWidget* window = form->Window();
    EXPECT_EQ(window->size(), QSize(349, 228));
    // The window handle exists only once the native window has been created, so Show has to come
    // first.
    EXPECT_EQ(window->windowHandle()->title(), "Form3") << "what the window manager is given";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->minimumSize(), QSize(349, 228));
    // Qt clamps a resize to the minimum size, so asking for 200 by 100 leaves 349 by 228.
    window->resize(200, 100);
    EXPECT_EQ(window->size(), QSize(349, 228));
}

TEST_F(TMainFormSetUp, an_enlarged_window_keeps_the_designed_layout_at_its_top_left)
{
    form->Show();
    QWidget* window = form->Window();
    const QImage before = window->grab().toImage();
    std::vector<QRect> placed;
    // Direct children only: their geometry is relative to the window, and they come back in the
    // same order each time, so the two vectors can be compared position by position.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        placed.push_back(child->geometry());

    window->resize(600, 400);
    const QImage after = window->grab().toImage();
    EXPECT_EQ(form->ClientWidth(), 600);
    // The crop is counted in image pixels. It matches the first grab because this suite runs
    // without a scale setting, at one image pixel per unit.
    EXPECT_EQ(after.copy(0, 0, 349, 228), before) << "controls moved or grew";
    std::vector<QRect> placedAfter;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        placedAfter.push_back(child->geometry());
    EXPECT_EQ(placedAfter, placed);
}

TEST(FormCaption, is_the_whole_window_title_whatever_it_holds)
{
    // Qt reads [*] in a widget's title as the place for its modified marker and a doubled one as a
    // literal, so these captions would lose characters if handed over unescaped.
    for (const char* caption : {"Form3", "a — b", "Edit [*]", "[*][*]", ""}) {
        TForm form;
        form.SetCaption(caption);
        form.Show();
        EXPECT_EQ(form.Caption(), caption);
        EXPECT_EQ(form.Window()->windowHandle()->title().toStdString(), caption);
    }
}

TEST_F(TMainFormSetUp, clicking_a_radio_button_checks_it_and_unchecks_the_other)
{
    form->Show();
    auto* floatAnimation = static_cast<QRadioButton*>(form->rbTFloatAnimation->Widget());
    auto* animationFloat = static_cast<QRadioButton*>(form->rbAnimationFloat->Widget());

    // The click goes to the Qt widget, and the result is read from both the form's controls and
    // the widgets, so the two sides must agree.
    QTest::mouseClick(animationFloat, Qt::LeftButton);
    EXPECT_TRUE(form->rbAnimationFloat->IsChecked());
    EXPECT_FALSE(form->rbTFloatAnimation->IsChecked());
    EXPECT_FALSE(floatAnimation->isChecked());

    // A click on the checked button leaves it checked.
    QTest::mouseClick(animationFloat, Qt::LeftButton);
    EXPECT_TRUE(form->rbAnimationFloat->IsChecked());
    EXPECT_TRUE(animationFloat->isChecked());

    QTest::mouseClick(floatAnimation, Qt::LeftButton);
    EXPECT_TRUE(form->rbTFloatAnimation->IsChecked());
    EXPECT_FALSE(form->rbAnimationFloat->IsChecked());
    EXPECT_FALSE(animationFloat->isChecked());
}

TEST_F(TMainFormSetUp, tab_moves_the_focus_through_the_controls_in_designed_order)
{
    form->Show();
    QApplication::setActiveWindow(form->Window());
    // Button1 comes first although other controls sit higher on the form: the order is not the one
    // seen on screen.
    std::vector<QWidget*> expected = {form->Button1->Widget(), form->cbbInterpolation->Widget(),
                                      form->cbbAnimation->Widget(), form->rbTFloatAnimation->Widget(),
                                      form->rbAnimationFloat->Widget()};
    QWidget* w = expected.front();
    for (std::size_t i = 1; i < expected.size(); ++i) {
        w = w->nextInFocusChain();
        // The focus chain is a ring that also holds widgets which take no focus, and Tab passes
        // over those. The loop ends because the ring contains widgets that do accept focus.
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        EXPECT_EQ(w, expected[i]) << "after " << i << " tabs";
    }
}

TEST_F(TMainFormSetUp, arrow_keys_change_a_list_selection_and_the_list_keeps_it)
{
    form->Show();
    QWidget* box = form->cbbInterpolation->Widget();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    // Set-up selected entry 0, so two presses of Down reach 2, itCubic, and one Up then returns to
    // 1.
    EXPECT_EQ(form->cbbInterpolation->ItemIndex(), 2);
    EXPECT_EQ(static_cast<QComboBox*>(box)->currentText(), "itCubic");
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(form->cbbInterpolation->ItemIndex(), 1);
    EXPECT_EQ(form->cbbAnimation->ItemIndex(), 0) << "the other list is untouched";
}

TEST(ComboBox, shows_each_item_as_it_is_added_and_keeps_its_selection_until_the_list_is_cleared)
{
    TForm form;
    auto& list = form.Add<TComboBox>();
    auto& box = static_cast<QComboBox&>(*list.Widget());
    list.Items().Add("a");
    // A QComboBox makes the first item added to an empty box current by itself, which must not
    // show through here. The same is checked again after Clear.
    EXPECT_EQ(list.ItemIndex(), -1) << "adding selects nothing";
    list.SetItemIndex(0);
    list.Items().Add("b");
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(1), "b");

    box.setCurrentIndex(1); // as the user chooses
    EXPECT_EQ(list.ItemIndex(), 1);
    // With two entries the highest valid index is 1. The refused call must leave the earlier
    // selection as it was.
    EXPECT_THROW(list.SetItemIndex(2), EPropertyError);
    EXPECT_EQ(list.ItemIndex(), 1);

    list.Items().Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(box.count(), 0);
    list.Items().Add("c");
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(box.itemText(0), "c");
}

TEST_F(TMainFormSetUp, paints_the_circle_at_the_left_edge_of_the_panel)
{
    form->Show();
    const TGrabbedImage grab(*form->Window());
    const QImage& image = grab.Image();
    // A reference point at (150, 10) inside the panel, clear of the circle, which spans 0 to 50
    // across and 35.5 to 85.5 down.
    const QColor panel = image.pixelColor(16 + 150, 88 + 10);
    // Circle1 at (0, 35.5) in Panel1 at (16, 88): centre (41, 148.5) in the window.
    EXPECT_EQ(image.pixelColor(41, 148), QColor(Qt::white));
    EXPECT_LT(image.pixelColor(16, 148).lightness(), 128) << "outline at the panel's left edge";
    // The circle's top is at 88 + 35.5 = 123.5, in the middle of a pixel row, so the outline is
    // blended with its surroundings and the limit is looser than at the left edge.
    EXPECT_LT(image.pixelColor(41, 124).lightness(), 160) << "outline at the top, half a pixel down";
    // Inside where the definition put it (X = 8), outside where set-up put it: only the panel.
    EXPECT_EQ(image.pixelColor(71, 148), panel);
    // Were the panel white too, the white pixel at the circle's centre would prove nothing.
    EXPECT_NE(panel, QColor(Qt::white));
}
