// SPDX-License-Identifier: MIT
#include "objects/TTypeInfo.h"

#include "objects/SameText.h"

// Translates between ordinals and names through the Names table; an ordinal outside it is shown in
// digits, so 7 among three names gives "7".
std::string GetEnumName(const TTypeInfo* info, int ordinal)
{
    if (ordinal < 0 || std::size_t(ordinal) >= info->Names.size())
        return std::to_string(ordinal);
    return std::string(info->Names[std::size_t(ordinal)]);
}

int GetEnumValue(const TTypeInfo* info, std::string_view name)
{
    for (std::size_t i = 0; i < info->Names.size(); ++i)
        if (SameText(info->Names[i], name))
            return int(i);
    return -1;
}
