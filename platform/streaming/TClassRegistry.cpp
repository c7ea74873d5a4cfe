// SPDX-License-Identifier: MIT
#include "streaming/TClassRegistry.h"

#include <string>
#include <vector>

#include "objects/Exceptions.h"
#include "objects/SameText.h"

namespace {

// A handful of classes: a vector searched in order is all it takes.
std::vector<TRegisteredClass>& Registry()
{
    static std::vector<TRegisteredClass> classes;
    return classes;
}

} // namespace

void RegisterClass(const TClassInfo& info, TComponentFactory factory)
{
    if (const auto* known = FindClass(info.Name)) {
        // A definition names classes by name alone, so two classes may not share one.
        if (known->Info != &info)
            throw EComponentError("A class named " + std::string(info.Name) + " is already registered");
        return;
    }
    Registry().push_back({&info, factory});
}

const TRegisteredClass* FindClass(std::string_view name)
{
    for (const auto& entry : Registry())
        if (SameText(entry.Info->Name, name))
            return &entry;
    return nullptr;
}
