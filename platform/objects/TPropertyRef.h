// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "objects/TObject.h"

// A property reached by a dotted path such as "Position.X": the object that holds it and its entry.
struct TPropertyRef {
    TObject* Instance = nullptr;
    const TPropInfo* Info = nullptr;

    TValue Get() const { return Info->Get(*Instance); }
    void Set(const TValue& value) const { Info->Set(*Instance, value); }
};

// Walks the path from root, one published property per segment, without regard to case.
// Throws EPropertyError naming the path and the class when a segment does not resolve.
TPropertyRef FindPropertyPath(TObject& root, std::string_view path);
