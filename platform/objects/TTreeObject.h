// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/TComponent.h"

// A component with a place in the parent/child tree, which decides where it is drawn and what
// its position is relative to. Parenthood owns nothing: the owner still destroys the object.
class TTreeObject : public TComponent {
    PUBLISHED_CLASS(TTreeObject, TComponent)

public:
    TTreeObject() = default;
    ~TTreeObject() override;

    TTreeObject* Parent() const { return FParent; }
    void SetParent(TTreeObject* parent);
    int ChildrenCount() const { return int(FChildren.size()); }
    TTreeObject* Children(int index) const { return FChildren[std::size_t(index)]; }
    // The top of the parent chain: the form, for anything placed on one.
    TTreeObject* Root();
    // Changes whenever any object anywhere gets another parent or loses one, before anything is
    // told of it, so what is found by walking parents may be kept until it changes.
    static std::uint64_t TreeGeneration() { return FTreeGeneration; }

    // Creates a component owned by and parented to this object, e.g. circle.Add<TFloatAnimation>().
    template <class T>
    T& Add()
    {
        auto& child = InsertComponent(std::make_unique<T>());
        child.SetParent(this);
        return child;
    }

protected:
    // Called on a child after its parent changed, including when the parent is destroyed.
    virtual void ParentChanged() {}
    virtual void ChildrenChanged() {}
    // Called after ParentChanged on the object, and then on everything placed on it however deep,
    // since the top of their parent chain (the form they are on) may have changed with it: what
    // lives on a form's window (a widget, a key listener) moves with them.
    virtual void RootChanged() {}

private:
    void TreeRootChanged();

    TTreeObject* FParent = nullptr;
    std::vector<TTreeObject*> FChildren;
    static inline std::uint64_t FTreeGeneration = 0;
};
