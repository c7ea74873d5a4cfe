#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/TObject.h"

// An object in the ownership tree: its owner destroys it, and it destroys what it owns.
class TComponent : public TObject {
    PUBLISHED_CLASS(TComponent, TObject)

public:
    TComponent() = default;
    ~TComponent() override;

    const std::string& Name() const { return FName; }
    // Names are unique among the components of one owner, without regard to case; empty names repeat.
    void SetName(const std::string& name);

    // What a message calls this component: its name, or its class's name when it has none.
    std::string DisplayName() const;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents[std::size_t(index)].get(); }
    TComponent* FindComponent(std::string_view name) const;

    // Takes ownership of component and gives it back by reference.
    TComponent& InsertComponent(std::unique_ptr<TComponent> component);
    template <class T>
    T& InsertComponent(std::unique_ptr<T> component)
    {
        return static_cast<T&>(InsertComponent(std::unique_ptr<TComponent>(std::move(component))));
    }

    // Asks the owner to destroy this component now.
    void Free();
    void DestroyComponents();

    // True while a form definition is being read into this component.
    bool IsLoading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    // Called once everything in the definition is read and bound.
    virtual void Loaded() { FLoading = false; }

private:
    std::string FName;
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    bool FLoading = false;
};
