// SPDX-License-Identifier: MIT
#pragma once

#include "objects/TObject.h"
#include "objects/TTypeInfo.h"

enum class TDeviceKind { dkDesktop, dkPhone, dkTablet };

template <>
const TTypeInfo* TypeInfo<TDeviceKind>();

using TDeviceKinds = TSet<TDeviceKind>;

// The screen a form was designed for and the devices it is meant for: accepted and ignored, as
// TForm::Left says.
class TFormFactor : public TObject {
    PUBLISHED_CLASS(TFormFactor, TObject)
    static void Publish(TClassInfo& info);

public:
    int Width() const { return FWidth; }
    void SetWidth(int width) { FWidth = width; }
    int Height() const { return FHeight; }
    void SetHeight(int height) { FHeight = height; }
    TDeviceKinds Devices() const { return FDevices; }
    void SetDevices(TDeviceKinds devices) { FDevices = devices; }

private:
    int FWidth = 0;
    int FHeight = 0;
    TDeviceKinds FDevices;
};
