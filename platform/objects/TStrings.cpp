// SPDX-License-Identifier: MIT
#include "objects/TStrings.h"

#include "objects/Exceptions.h"

// Keeps the strings and their objects in one vector, read through Item, which throws for an index
// outside 0 to Count() - 1. A change alters the vector first, then calls the Inserted or Cleared
// hook, then OnChange.
const TStrings::TItem& TStrings::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[std::size_t(index)];
}

const std::string& TStrings::Strings(int index) const
{
    return Item(index).Text;
}

TObject* TStrings::Objects(int index) const
{
    return Item(index).Object;
}

int TStrings::AddObject(const std::string& text, TObject* object)
{
    FItems.push_back({text, object});
    const int index = Count() - 1;
    Inserted(index);
    Changed();
    return index;
}

void TStrings::Clear()
{
    // Clearing an empty list tells no one.
    if (FItems.empty())
        return;
    FItems.clear();
    Cleared();
    Changed();
}

int TStrings::IndexOf(const std::string& text) const
{
    // Exact, case-sensitive comparison; the first match wins.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Text == text)
            return int(i);
    return -1;
}

void TStrings::Changed()
{
    if (FOnChange)
        FOnChange(this);
}
