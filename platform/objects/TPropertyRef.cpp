// SPDX-License-Identifier: MIT
#include "objects/TPropertyRef.h"

#include <string>

#include "objects/Exceptions.h"

// Resolves a dotted path in a loop over its segments: each one but the last must be a tkClass
// property, whose object becomes the instance for the next lookup.
TPropertyRef FindPropertyPath(TObject& root, std::string_view path)
{
    TObject* instance = &root;
    std::string_view rest = path;
    for (;;) {
        const auto dot = rest.find('.');
        // Without a further point, dot is npos and the segment is the whole rest.
        const auto segment = rest.substr(0, dot);
        // An empty segment, as in "Position." or "A..B", is refused without a lookup.
        const TPropInfo* info = segment.empty() ? nullptr : instance->ClassInfo().FindProperty(segment);
        if (!info)
            throw EPropertyError("Property \"" + std::string(path) + "\" not found: " +
                                 std::string(instance->ClassName()) + " has no property \"" + std::string(segment) +
                                 "\"");
        if (dot == std::string_view::npos)
            return {instance, info};
        if (info->Kind != TTypeKind::tkClass)
            throw EPropertyError("Property \"" + std::string(path) + "\" not found: \"" + std::string(segment) +
                                 "\" of " + std::string(instance->ClassName()) + " has no members");
        instance = info->Object(*instance);
        rest = rest.substr(dot + 1);
    }
}
