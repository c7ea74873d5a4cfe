#include "controls/TTextControl.h"

#include <QAbstractButton>

#include "objects/Exceptions.h"

void TTextControl::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TTextControl::Text, &TTextControl::SetText>("Text"),
        Property<&TTextControl::OnClick, &TTextControl::SetOnClick>("OnClick"),
    };
}

TTextControl::TTextControl(std::unique_ptr<QAbstractButton> button) : TWidgetControl(std::move(button))
{
    // The widget is the context: the connection goes with it.
    QObject::connect(&Button(), &QAbstractButton::clicked, &Button(), [this] { Click(); });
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
}

void TTextControl::Click()
{
    if (FOnClick)
        CallGuarded([this] { FOnClick(this); });
}
