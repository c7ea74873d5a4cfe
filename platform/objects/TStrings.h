// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "objects/TObject.h"

// A list of strings, each with an attached object reference that the list carries without looking
// at it (a program may store a small integer there; no object is ever created or freed for it).
class TStrings : public TObject {
    PUBLISHED_CLASS(TStrings, TObject)

public:
    int Count() const { return int(FItems.size()); }
    const std::string& Strings(int index) const;
    TObject* Objects(int index) const;

    int Add(const std::string& text) { return AddObject(text, nullptr); }
    int AddObject(const std::string& text, TObject* object);
    void Clear();
    int IndexOf(const std::string& text) const;

    // Fired after every change to the list.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& handler) { FOnChange = handler; }

protected:
    // For a list whose strings a view also shows: told what changed, before OnChange.
    virtual void Inserted(int) {}
    virtual void Cleared() {}

private:
    struct TItem {
        std::string Text;
        TObject* Object;
    };
    const TItem& Item(int index) const;
    void Changed();

    std::vector<TItem> FItems;
    TNotifyEvent FOnChange;
};
