// SPDX-License-Identifier: MIT
#include "controls/TFormFactor.h"

#include <string_view>

// Supplies the type information behind the published form factor: the names of the device kinds,
// and the three properties with their getters and setters.
template <>
const TTypeInfo* TypeInfo<TDeviceKind>()
{
    // Static, so the returned pointer outlives the call.
    static constexpr std::string_view names[] = {"dkDesktop", "dkPhone", "dkTablet"};
    static constexpr TTypeInfo info{"TDeviceKind", names};
    return &info;
}

void TFormFactor::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TFormFactor::Width, &TFormFactor::SetWidth>("Width"),
        Property<&TFormFactor::Height, &TFormFactor::SetHeight>("Height"),
        Property<&TFormFactor::Devices, &TFormFactor::SetDevices>("Devices"),
    };
}
