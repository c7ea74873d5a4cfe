// SPDX-License-Identifier: MIT
#include "objects/TClassInfo.h"

#include <string>

#include "objects/Exceptions.h"
#include "objects/SameText.h"
#include "objects/TComponent.h"

namespace {

// The member pointer picks which table to search, so one walk serves properties, fields and
// methods. The nearest class is searched first, so an entry in a derived class hides its base's
// entry of the same name. The result points into that class's vector and is good only while the
// vector is left unchanged.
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

TClassInfo PublishDetail::Build(std::string_view name, const TClassInfo& (*parent)(), void (*publish)(TClassInfo&))
{
    // Calling parent() builds the base's table first if need be, and so on up to the root.
    TClassInfo built{name, &parent()};
    publish(built);
    return built;
}

std::string SenderMismatch(std::string_view handler, const TClassInfo& senderClass, const TObject* sender)
{
    std::string why = std::string(handler) + " takes its sender as a " + std::string(senderClass.Name) + ", and ";
    if (!sender)
        return why + "there is no sender";
    // Only a component has a name to quote; an unnamed one, or another kind of object, is
    // described by its class alone.
    const auto* component = dynamic_cast<const TComponent*>(sender);
    if (component && !component->Name().empty())
        return why + component->Name() + " is a " + std::string(sender->ClassName());
    return why + "the sender is a " + std::string(sender->ClassName());
}

void RefuseSender(std::string_view handler, const TClassInfo& senderClass, const TObject* sender)
{
    throw EComponentError(SenderMismatch(handler, senderClass, sender));
}
