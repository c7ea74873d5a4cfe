// SPDX-License-Identifier: MIT
#include <string>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include "TFormFixture.h"
#include "forms/Main.h"

namespace {

// The width the style leaves the text of a button or the entry of a combo box.
int TextRoom(const QWidget& widget)
{
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    }
    QStyleOptionButton option;
    option.initFrom(&widget);
    const auto contents =
        qobject_cast<const QRadioButton*>(&widget) ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
    return widget.style()->subElementRect(contents, &option, &widget).width();
}

double TextWidth(const QWidget& widget, const QString& text)
{
    return QFontMetricsF(widget.font()).horizontalAdvance(text);
}

} // namespace

// Run under a desktop font larger than the one the form was designed with.
using TDesignedTextsWithDesktopFont = TFormFixture<TForm3, Form3>;

TEST_F(TDesignedTextsWithDesktopFont, stay_at_the_designed_size_and_fit_their_designed_controls)
{
    ASSERT_NE(std::getenv("ANIMDEMO_GUI_FONT_PT"), nullptr) << "run with ANIMDEMO_GUI_FONT_PT set";
    form->Show();
    for (TTextControl* control :
         {static_cast<TTextControl*>(form->Button1), static_cast<TTextControl*>(form->rbTFloatAnimation),
          static_cast<TTextControl*>(form->rbAnimationFloat)}) {
        const QWidget& widget = *control->Widget();
        EXPECT_LE(widget.font().pixelSize(), TForm::kDesignedFontPixels) << control->Name();
        EXPECT_LE(TextWidth(widget, QString::fromStdString(control->Text())), TextRoom(widget))
            << control->Name() << ": \"" << control->Text() << "\" is clipped";
    }
    for (TComboBox* box : {form->cbbAnimation, form->cbbInterpolation}) {
        const QWidget& widget = *box->Widget();
        EXPECT_EQ(widget.font().pixelSize(), TForm::kDesignedFontPixels) << box->Name();
        for (int i = 0; i < box->Items().Count(); ++i)
            EXPECT_LE(TextWidth(widget, QString::fromStdString(box->Items().Strings(i))), TextRoom(widget))
                << box->Name() << ": \"" << box->Items().Strings(i) << "\" is clipped";
    }
}

TEST(DesignedTexts, take_a_smaller_font_only_where_the_designed_one_does_not_fit)
{
    struct Case {
        const char* text;
        bool designedSize; // else smaller, and whole if any size from 8 pixels up lets it be
    };
    const Case cases[] = {
        {"TFloatAnimation", true},
        {"TFloatAnimation, longer", false},
        {"a text that no font of a readable size can fit into this button", false},
    };
    TForm form;
    auto& button = form.Add<TRadioButton>();
    button.SetWidth(120);
    button.SetHeight(19);
    const QWidget& widget = *button.Widget();
    for (const auto& c : cases) {
        button.SetText(c.text);
        const int pixels = widget.font().pixelSize();
        if (c.designedSize) {
            EXPECT_EQ(pixels, TForm::kDesignedFontPixels) << c.text;
        } else {
            EXPECT_LT(pixels, TForm::kDesignedFontPixels) << c.text;
            EXPECT_TRUE(TextWidth(widget, c.text) <= TextRoom(widget) || pixels == 8) << c.text;
        }
    }
    button.SetWidth(400); // room again: back to the designed size
    EXPECT_EQ(widget.font().pixelSize(), TForm::kDesignedFontPixels);
}

// The size is set once, on the window: every widget on it shows it, a combo box's list too, but the
// list is built only when it is first opened (building it takes a start-up a million instructions),
// and a message box over the window, a window of its own, keeps the desktop's font.
using TDesignedFont = TFormFixture<TForm3, Form3>;

TEST_F(TDesignedFont, the_designed_size_reaches_every_widget_and_list_but_no_message_box)
{
    form->Show();
    for (TComboBox* box : {form->cbbAnimation, form->cbbInterpolation})
        EXPECT_EQ(box->Widget()->findChild<QAbstractItemView*>(), nullptr)
            << box->Name() << "'s list is built unopened";
    for (TWidgetControl* control :
         std::initializer_list<TWidgetControl*>{form->Button1, form->rbTFloatAnimation, form->rbAnimationFloat,
                                                form->cbbAnimation, form->cbbInterpolation})
        EXPECT_LE(control->Widget()->font().pixelSize(), TForm::kDesignedFontPixels) << control->Name();

    auto& box = static_cast<QComboBox&>(*form->cbbInterpolation->Widget());
    box.showPopup();
    const QAbstractItemView* list = box.findChild<QAbstractItemView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->font().pixelSize(), TForm::kDesignedFontPixels);
    EXPECT_EQ(list->font().family(), box.font().family());
    box.hidePopup();

    const QMessageBox message(QMessageBox::Critical, "title", "text", QMessageBox::Ok, form->Window());
    EXPECT_EQ(message.font(), QApplication::font(&message));
    EXPECT_NE(message.font().pixelSize(), TForm::kDesignedFontPixels);
}
