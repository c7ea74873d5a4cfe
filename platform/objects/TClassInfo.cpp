// SPDX-License-Identifier: MIT
#include "objects/TClassInfo.h"

#include "objects/SameText.h"

namespace {

template <class TInfo>
const TInfo* FindByName(const TClassInfo* cls, std::vector<TInfo> TClassInfo::*table, std::string_view name)
{
    for (; cls; cls = cls->Parent)
        for (const auto& entry : cls->*table)
            if (SameText(entry.Name, name))
                return &entry;
    return nullptr;
}

} // namespace

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const
{
    return FindByName(this, &TClassInfo::Properties, name);
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const
{
    return FindByName(this, &TClassInfo::Fields, name);
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const
{
    return FindByName(this, &TClassInfo::Methods, name);
}
