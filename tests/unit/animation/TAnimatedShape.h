// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "animation/TAnimatable.h"
#include "objects/Exceptions.h"
#include "objects/TPosition.h"

// What a shape publishes to an animation, in plain C++: a nested Position, a float Opacity, a
// float Level whose writer refuses values above 50 (as a setter of the program's might), and an
// integer Tag, which is not a float.
class TAnimatedShape : public TAnimatable {
    PUBLISHED_CLASS(TAnimatedShape, TAnimatable)
    static void Publish(TClassInfo& info);

public:
    TPosition& Position() { return FPosition; }
    float Opacity() const { return FOpacity; }
    void SetOpacity(float opacity) { FOpacity = opacity; }
    float Level() const { return FLevel; }
    void SetLevel(float level)
    {
        if (level > 50)
            throw Exception("Level " + std::to_string(level) + " is out of range");
        FLevel = level;
    }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

private:
    TPosition FPosition;
    float FOpacity = 1;
    float FLevel = 0;
    int FTag = 0;
};

inline void TAnimatedShape::Publish(TClassInfo& info)
{
    info.Properties = {
        ObjectProperty<&TAnimatedShape::Position>("Position"),
        Property<&TAnimatedShape::Opacity, &TAnimatedShape::SetOpacity>("Opacity"),
        Property<&TAnimatedShape::Level, &TAnimatedShape::SetLevel>("Level"),
        Property<&TAnimatedShape::Tag, &TAnimatedShape::SetTag>("Tag"),
    };
}
