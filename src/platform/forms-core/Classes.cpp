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
    // A form looks its components up in about the order it made them: the
    // search starts after the last one found, and comes round.
    // Names of one kind differ at their end (Shape1, Shape2): that is compared first.
    const std::size_t count = components.size();
    const std::size_t size = componentName.size();
    const char last = size ? componentName.back() : '\0';
    for (std::size_t k = 0, i = findFrom < count ? findFrom : 0; k < count; ++k, i = i + 1 < count ? i + 1 : 0) {
        const std::string& name = components[i]->name;
        if (name.size() == size && (size == 0 || name.back() == last) && name == componentName) {
            findFrom = i + 1 < count ? i + 1 : 0;
            return components[i];
        }
    }
    return nullptr;
}
