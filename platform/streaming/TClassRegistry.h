// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "objects/TComponent.h"

using TComponentFactory = std::unique_ptr<TComponent> (*)();

struct TRegisteredClass {
    const TClassInfo* Info;
    TComponentFactory Create;
};

// The classes a form definition may name. Registering a class again changes nothing; registering
// another class under a name already taken (case ignored) throws EComponentError.
void RegisterClass(const TClassInfo& info, TComponentFactory factory);

template <class T>
void RegisterClass()
{
    static_assert(IsPublishedClass<T>, "a registered class needs PUBLISHED_CLASS");
    RegisterClass(T::StaticClassInfo(), []() -> std::unique_ptr<TComponent> { return std::make_unique<T>(); });
}

// Matched without regard to case; nullptr when the class is not registered.
const TRegisteredClass* FindClass(std::string_view name);
