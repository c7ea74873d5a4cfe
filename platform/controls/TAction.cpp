// SPDX-License-Identifier: MIT
#include "controls/TAction.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "controls/TForm.h"
#include "objects/Exceptions.h"

namespace {

// Turns shortcut text into a live QShortcut on the form's window. SetShortCut and RootChanged both
// lead to Listen, which rebuilds the listener from the stored text and the current root; a key
// press then runs Execute.
QKeySequence KeysOf(const std::string& text)
{
    return QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
}

} // namespace

void TAction::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TAction::ShortCut, &TAction::SetShortCut>("ShortCut"),
        Property<&TAction::OnExecute, &TAction::SetOnExecute>("OnExecute"),
    };
}

TAction::TAction() = default;

TAction::~TAction() = default;

void TAction::SetShortCut(const std::string& keys)
{
    const QKeySequence sequence = KeysOf(keys);
    bool known = !keys.empty() && !sequence.isEmpty();
    // Text that cannot be read may still give a non-empty sequence holding Key_unknown, so each
    // key is checked; one bad key refuses the whole text.
    for (int i = 0; known && i < sequence.count(); ++i)
        known = sequence[i].key() != Qt::Key_unknown;
    if (!keys.empty() && !known)
        throw EPropertyError("\"" + keys + "\" is not a key or a combination of keys, such as \"Space\" or \"Ctrl+R\"");
    FShortCut = keys;
    Listen();
}

void TAction::Execute()
{
    if (FOnExecute)
        CallGuarded([this] { FOnExecute(this); });
}

void TAction::RootChanged()
{
    TTreeObject::RootChanged();
    Listen();
}

void TAction::Listen()
{
    // Dropped before the checks, so an action without keys or form keeps no old listener.
    FListener.reset();
    auto* form = dynamic_cast<TForm*>(Root());
    if (!form || FShortCut.empty())
        return;
    FListener = std::make_unique<QShortcut>(KeysOf(FShortCut), form->Window(), [this] { Execute(); });
    FListener->setAutoRepeat(false);
}
