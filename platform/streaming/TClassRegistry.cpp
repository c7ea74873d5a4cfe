#include "streaming/TClassRegistry.h"

#include <vector>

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
    if (!FindClass(info.Name))
        Registry().push_back({&info, factory});
}

const TRegisteredClass* FindClass(std::string_view name)
{
    for (const auto& entry : Registry())
        if (SameText(entry.Info->Name, name))
            return &entry;
    return nullptr;
}
