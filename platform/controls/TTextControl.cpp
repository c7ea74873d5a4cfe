// SPDX-License-Identifier: MIT
#include "controls/TTextControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "controls/TForm.h"
#include "objects/Exceptions.h"

// Gives a button widget its text and click event and keeps the text within the room the style
// leaves. A new text, new bounds and a font or style change all end in FitText, which measures
// that room and picks a font size. A click on the widget runs the virtual Click, so a derived
// class can act before the handler.
void TTextControl::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TTextControl::Text, &TTextControl::SetText>("Text"),
        Property<&TTextControl::OnClick, &TTextControl::SetOnClick>("OnClick"),
    };
}

// Fits the text again when the desktop's font or style changes under it.
class TTextFitter : public QObject {
public:
    TTextFitter(TTextControl& control) : QObject(&control.Button()), FControl(control) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            FControl.FitText();
        // False lets the button still handle the event.
        return false;
    }

private:
    TTextControl& FControl;
};

namespace {

constexpr int kSmallestFontPixels = 8;

// The width the style leaves a button's text.
int TextRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    return button.style()->subElementRect(contents, &option, &button).width();
}

} // namespace

TTextControl::TTextControl(std::unique_ptr<QAbstractButton> button) : TWidgetControl(std::move(button))
{
    // The widget is the context: the connection goes with it.
    QObject::connect(&Button(), &QAbstractButton::clicked, &Button(), [this] { Click(); });
    Button().installEventFilter(new TTextFitter(*this));
}

QAbstractButton& TTextControl::Button() const
{
    return static_cast<QAbstractButton&>(*Widget());
}

std::string TTextControl::Text() const
{
    return Button().text().toStdString();
}

void TTextControl::SetText(const std::string& text)
{
    Button().setText(QString::fromStdString(text));
    FitText();
}

void TTextControl::BoundsChanged()
{
    // The base sets the widget's geometry first, since TextRoom measures from it.
    TWidgetControl::BoundsChanged();
    FitText();
}

void TTextControl::FitText()
{
    QAbstractButton& button = Button();
    const int room = TextRoom(button);
    QFont font; // the size alone: the rest comes from the window, as the designed size does
    // Tries 12 down to 8 pixels: a text 66 wide at 12 and 60 at 11, in a room of 62, gets 11. One
    // too wide even at 8 stays at 8.
    for (int pixels = TForm::kDesignedFontPixels; pixels >= kSmallestFontPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font.resolve(button.font())).horizontalAdvance(button.text()) <= room)
            break;
    }
    // setFont sends a FontChange, which the filter turns into another FitText; that one finds the
    // size already set and ends there.
    if (button.font().pixelSize() != font.pixelSize())
        button.setFont(font);
}

void TTextControl::Click()
{
    if (FOnClick)
        CallGuarded([this] { FOnClick(this); });
}
