// SPDX-License-Identifier: MIT
#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner(Owner)
{
    if (owner)
        owner->components.push_back(this);
}

TComponent::~TComponent()
{
    // Children go first, while the list is still a live member: each child's destructor reaches
    // back through owner to erase itself from it.
    DestroyComponents();
    if (owner) {
        auto& siblings = owner->components;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!components.empty())
        delete components.back();  // unlinks itself from the list
}

TComponent* TComponent::FindComponent(std::string_view componentName) const
{
    // Searches only the direct children, not theirs; of equal names the first in the list wins.
    for (TComponent* c : components)
        if (c->name == componentName)
            return c;
    return nullptr;
}
