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
    DestroyComponents();
}

void TComponent::SetName(const std::string& name)
{
    if (name == FName)
        return;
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
    if (!component->FName.empty() && FindComponent(component->FName))
        throw EComponentError("A component named " + component->FName + " already exists");
    component->FOwner = this;
    FComponents.push_back(std::move(component));
    return *FComponents.back();
}

void TComponent::Free()
{
    assert(FOwner && "only owned components are freed; a root is held by its unique_ptr");
    auto& siblings = FOwner->FComponents;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    assert(it != siblings.end());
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
    while (!owned.empty())
        owned.pop_back();
}
