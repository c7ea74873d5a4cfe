// SPDX-License-Identifier: MIT
#include "objects/TComponent.h"

#include <algorithm>
#include <cassert>

#include "objects/Exceptions.h"
#include "objects/SameText.h"

void TComponent::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TComponent::Name, &TComponent::SetName>("Name"),
    };
}

TComponent::~TComponent()
{
    // The owned components go first, while the guards over this one still read true.
    DestroyComponents();
    // Clearing FComponent is enough: a guard's destructor then returns before it follows links
    // that lead into this destroyed component.
    for (auto* guard = FGuards; guard; guard = guard->FNext)
        guard->FComponent = nullptr;
}

void TComponent::SetName(const std::string& name)
{
    if (name == FName)
        return;
    // The search ignores case, so renaming button1 to Button1 finds this very component, which is
    // no clash.
    if (FOwner && !name.empty()) {
        const auto* other = FOwner->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    FName = name;
}

std::string TComponent::DisplayName() const
{
    return FName.empty() ? std::string(ClassName()) : FName;
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    for (const auto& c : FComponents)
        if (SameText(c->FName, name))
            return c.get();
    return nullptr;
}

TComponent& TComponent::InsertComponent(std::unique_ptr<TComponent> component)
{
    assert(component && !component->FOwner);
    // Checked before anything is linked, so a refusal leaves the owner unchanged; the refused
    // component is destroyed with the parameter that holds it.
    if (!component->FName.empty() && FindComponent(component->FName))
        throw EComponentError("A component named " + component->FName + " already exists");
    component->FOwner = this;
    FComponents.push_back(std::move(component));
    return *FComponents.back();
}

void TComponent::Free()
{
    if (!FOwner)
        throw EComponentError("Cannot free " + DisplayName() + ": it has no owner, so whoever holds it destroys it");
    auto& siblings = FOwner->FComponents;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    // Taken out of the list before it dies, so its destructor runs as this function returns, with
    // the siblings already consistent and no owner set. Nothing may touch the object after that.
    std::unique_ptr<TComponent> self = std::move(*it);
    siblings.erase(it);
    self->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    // Detached before they die, so that no component reaches back into an owner half destroyed.
    auto owned = std::move(FComponents);
    FComponents.clear();
    for (auto& c : owned)
        c->FOwner = nullptr;
    // Destroys the last inserted first.
    while (!owned.empty())
        owned.pop_back();
}

TFreeGuard::TFreeGuard(TComponent* component) : FComponent(component)
{
    if (!component)
        return;
    // The new guard goes to the head of the list. FLink holds the address of whichever pointer
    // leads to a guard, the component's FGuards or the previous guard's FNext, so unlinking needs
    // neither a search nor a special case for the head.
    FNext = component->FGuards;
    if (FNext)
        FNext->FLink = &FNext;
    FLink = &component->FGuards;
    component->FGuards = this;
}

TFreeGuard::TFreeGuard(TFreeGuard&& other) noexcept
    : FComponent(other.FComponent), FNext(other.FNext), FLink(other.FLink)
{
    if (!FComponent)
        return;
    *FLink = this;
    if (FNext)
        FNext->FLink = &FNext;
    // Emptied so that the destructor of the moved-from guard does not unlink its replacement.
    other.FComponent = nullptr;
}

TFreeGuard::~TFreeGuard()
{
    // A destroyed component has let go of its guards already.
    if (!FComponent)
        return;
    *FLink = FNext;
    if (FNext)
        FNext->FLink = FLink;
}
