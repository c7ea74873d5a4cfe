// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "objects/TClassInfo.h"

// The root of every framework object: it knows its class's published face.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    using TThisClass = TObject;
    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    std::string_view ClassName() const { return ClassInfo().Name; }
};
