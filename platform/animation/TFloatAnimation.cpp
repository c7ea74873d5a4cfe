// SPDX-License-Identifier: MIT
#include "animation/TFloatAnimation.h"

#include "objects/Exceptions.h"
#include "objects/PropertyChecks.h"

// Moves one float property of the parent between two values. Start resolves the path through
// Target, which caches the reference, and only then lets the base class run. Each frame then
// reaches ProcessAnimation, which writes through that cached reference without another lookup. A
// change of parent halts the run and drops the cache.
void TFloatAnimation::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TFloatAnimation::PropertyName, &TFloatAnimation::SetPropertyName>("PropertyName"),
        Property<&TFloatAnimation::StartValue, &TFloatAnimation::SetStartValue>("StartValue"),
        Property<&TFloatAnimation::StopValue, &TFloatAnimation::SetStopValue>("StopValue"),
        Property<&TFloatAnimation::StartFromCurrent, &TFloatAnimation::SetStartFromCurrent>("StartFromCurrent"),
    };
}

void TFloatAnimation::SetStartValue(float value)
{
    RequireFinite("StartValue", value);
    FStartValue = value;
}

void TFloatAnimation::SetStopValue(float value)
{
    RequireFinite("StopValue", value);
    FStopValue = value;
}

const TPropertyRef& TFloatAnimation::Target()
{
    // A name changed during a run takes effect here, at the next start; until then frames go to
    // the old property.
    if (FTarget.Info && FTargetPath == FPropertyName)
        return FTarget;
    const std::string failure = DisplayName() + " cannot animate \"" + FPropertyName + "\"";
    if (!Parent())
        throw EPropertyError(failure + ": it has no parent");
    TPropertyRef target;
    try {
        target = FindPropertyPath(*Parent(), FPropertyName);
    } catch (const EPropertyError& e) {
        throw EPropertyError(failure + " of " + Parent()->DisplayName() + ": " + e.Message());
    }
    if (target.Info->Kind != TTypeKind::tkFloat)
        throw EPropertyError(failure + " of " + Parent()->DisplayName() + ": it is not a float property");
    FTarget = target;
    FTargetPath = FPropertyName;
    return FTarget;
}

void TFloatAnimation::Start()
{
    const auto& target = Target();
    // Read before the base class writes frame 0, so a restart in mid-run continues from the value
    // reached.
    if (FStartFromCurrent)
        SetStartValue(float(std::get<double>(target.Get())));
    TAnimation::Start();
}

// From 10 to 20, progress 0.25 writes 12.5 and an overshooting 1.1 writes 21.
void TFloatAnimation::ProcessAnimation(double progress)
{
    // The last frame is the stop value itself, not start + (stop - start) * 1 with its rounding.
    const double value = progress == 1 ? FStopValue : FStartValue + (double(FStopValue) - FStartValue) * progress;
    FTarget.Set(value);
}

void TFloatAnimation::ParentChanged()
{
    TAnimation::ParentChanged();
    FTarget = {};
}
