/*
 * Keeps a tree of parents and children that is separate from ownership: destroying a parent only
 * orphans its children. Each object with a parent stands in that parent's child list, and
 * SetParent and the destructor update both sides together, then call ChildrenChanged and
 * ParentChanged.
 */
#include "objects/TFmxObject.h"

#include <algorithm>

#include "objects/Exceptions.h"

const TClassInfo& TFmxObject::StaticClassInfo()
{
    static const TClassInfo info{"TFmxObject", &TComponent::StaticClassInfo()};
    return info;
}

TFmxObject::~TFmxObject()
{
    // Orphaned first, so that no child reaches back into a parent half destroyed.
    auto children = std::move(FChildren);
    FChildren.clear();
    for (auto* child : children) {
        child->FParent = nullptr;
        child->ParentChanged();
    }
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        FParent->ChildrenChanged();
    }
}

void TFmxObject::SetParent(TFmxObject* parent)
{
    if (parent == FParent)
        return;
    // Starts at the new parent itself, so it also catches an object made its own parent, and runs
    // before any change, so a refusal leaves the tree as it was.
    for (auto* p = parent; p; p = p->FParent)
        if (p == this)
            throw EComponentError("Cannot make " + Name() + " a child of itself or of its own children");
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // FParent still names the old parent during this call, though its list no longer holds
        // this object.
        FParent->ChildrenChanged();
    }
    FParent = parent;
    if (FParent) {
        FParent->FChildren.push_back(this);
        FParent->ChildrenChanged();
    }
    ParentChanged();
}

// An object without a parent is its own root.
TFmxObject* TFmxObject::Root()
{
    auto* p = this;
    while (p->FParent)
        p = p->FParent;
    return p;
}
