// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "animation/TAnimation.h"
#include "objects/TPropertyRef.h"

// Animates a float property of its parent, named by a dotted path such as "Position.X", from
// StartValue to StopValue.
class TFloatAnimation : public TAnimation {
    PUBLISHED_CLASS(TFloatAnimation, TAnimation)
    static void Publish(TClassInfo& info);

public:
    const std::string& PropertyName() const { return FPropertyName; }
    void SetPropertyName(const std::string& path) { FPropertyName = path; }
    // Finite numbers (EPropertyError otherwise).
    float StartValue() const { return FStartValue; }
    void SetStartValue(float value);
    float StopValue() const { return FStopValue; }
    void SetStopValue(float value);
    // When on, each start takes the property's current value as its StartValue.
    bool StartFromCurrent() const { return FStartFromCurrent; }
    void SetStartFromCurrent(bool on) { FStartFromCurrent = on; }

    // Resolves PropertyName from the parent (throws EPropertyError if it names no float
    // property, and then nothing starts), then runs.
    void Start() override;

protected:
    void ProcessAnimation(double progress) override;
    void ParentChanged() override;

private:
    const TPropertyRef& Target();

    std::string FPropertyName;
    float FStartValue = 0;
    float FStopValue = 0;
    bool FStartFromCurrent = false;
    // Resolved at a start and kept for later ones while the path and the parent stay the same.
    TPropertyRef FTarget;
    std::string FTargetPath;
};
