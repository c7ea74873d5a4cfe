// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/TObject.h"

class TFreeGuard;

// An object in the ownership tree: its owner destroys it, and it destroys what it owns.
//
// Freeing while in use. Code that calls out to a handler or a property writer (a loop over
// components, the animation engine's tick, an animation's own frame) may find that the call freed
// what it was working on. One rule covers every case: an object is detached from every place that
// still refers to it before it goes, or its freeing is deferred until those places are done with
// it. A component's destructor turns every TFreeGuard over it false, so code that calls out holds
// a guard and looks at it before touching the object again; an animation's destructor also takes
// it off the engine's lists and off a tick in progress, and the engine defers a Release asked for
// during a tick to the end of that tick.
class TComponent : public TObject {
    PUBLISHED_CLASS(TComponent, TObject)
    static void Publish(TClassInfo& info);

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

    // Asks the owner to destroy this component now. A component without an owner is refused
    // (EComponentError): whoever holds it in a std::unique_ptr destroys it.
    void Free();
    void DestroyComponents();

    // True while a form definition is being read into this component.
    bool IsLoading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    // Called once everything in the definition is read and bound.
    virtual void Loaded() { FLoading = false; }

private:
    friend class TFreeGuard;

    std::string FName;
    TComponent* FOwner = nullptr;
    TFreeGuard* FGuards = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    bool FLoading = false;
};

// Watches a component across a call that may free it: false once the component is destroyed.
// Costs two pointer writes and no allocation, so hot paths may hold one.
class TFreeGuard {
public:
    explicit TFreeGuard(TComponent* component);
    TFreeGuard(TFreeGuard&& other) noexcept;
    TFreeGuard(const TFreeGuard&) = delete;
    TFreeGuard& operator=(const TFreeGuard&) = delete;
    TFreeGuard& operator=(TFreeGuard&&) = delete;
    ~TFreeGuard();

    explicit operator bool() const { return FComponent != nullptr; }

private:
    friend class TComponent;

    TComponent* FComponent;
    // The component's guards form a list through the guards themselves.
    TFreeGuard* FNext = nullptr;
    TFreeGuard** FLink = nullptr; // what points at this guard
};
