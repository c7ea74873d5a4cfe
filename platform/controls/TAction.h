// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "objects/TTreeObject.h"

class QShortcut;

// A command the user gives from the keyboard anywhere in the form the action is placed on:
// pressing ShortCut runs OnExecute. Keys are spelt as in a menu, in English: "Space", "R",
// "Ctrl+R", "F5". Holding the keys down runs it once.
class TAction : public TTreeObject {
    PUBLISHED_CLASS(TAction, TTreeObject)
    static void Publish(TClassInfo& info);

public:
    TAction();
    ~TAction() override;

    const std::string& ShortCut() const { return FShortCut; }
    // Empty for none. Throws EPropertyError for keys it cannot read, and keeps the keys it had.
    void SetShortCut(const std::string& keys);
    const TNotifyEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(const TNotifyEvent& handler) { FOnExecute = handler; }

    // What the keys do: runs OnExecute; an exception from it goes to the application's exception
    // handler and stops there.
    void Execute();

protected:
    void RootChanged() override;

private:
    // Listens for the keys on the form's window, or not at all while the action is on no form.
    void Listen();

    std::string FShortCut;
    TNotifyEvent FOnExecute;
    // Ours, though it has the form's window as Qt parent: TForm destroys its components before its
    // window and takes the others placed on it, however deep, off the window first, so Qt never
    // gets to delete it.
    std::unique_ptr<QShortcut> FListener;
};
