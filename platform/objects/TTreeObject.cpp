// SPDX-License-Identifier: MIT
#include "objects/TTreeObject.h"

#include <algorithm>

#include "objects/Exceptions.h"

TTreeObject::~TTreeObject()
{
    // Orphaned first, so that no child reaches back into a parent half destroyed.
    auto children = std::move(FChildren);
    FChildren.clear();
    ++FTreeGeneration;
    for (auto* child : children) {
        child->FParent = nullptr;
        ++FTreeGeneration;
        child->ParentChanged();
        child->TreeRootChanged();
    }
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        ++FTreeGeneration;
        FParent->ChildrenChanged();
    }
}

void TTreeObject::SetParent(TTreeObject* parent)
{
    if (parent == FParent)
        return;
    for (auto* p = parent; p; p = p->FParent)
        if (p == this)
            throw EComponentError("Cannot make " + Name() + " a child of itself or of its own children");
    // The generation moves on with each change, before anyone hears of it: whatever is found
    // while being told was found in the tree as it is then.
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        ++FTreeGeneration;
        FParent->ChildrenChanged();
    }
    FParent = parent;
    if (FParent)
        FParent->FChildren.push_back(this);
    ++FTreeGeneration;
    if (FParent)
        FParent->ChildrenChanged();
    ParentChanged();
    TreeRootChanged();
}

void TTreeObject::TreeRootChanged()
{
    RootChanged();
    for (std::size_t i = 0; i < FChildren.size(); ++i)
        FChildren[i]->TreeRootChanged();
}

TTreeObject* TTreeObject::Root()
{
    auto* p = this;
    while (p->FParent)
        p = p->FParent;
    return p;
}
