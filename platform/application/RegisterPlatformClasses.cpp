// SPDX-License-Identifier: MIT
#include "application/RegisterPlatformClasses.h"

#include "animation/TFloatAnimation.h"
#include "controls/TAction.h"
#include "controls/TButton.h"
#include "controls/TCircle.h"
#include "controls/TComboBox.h"
#include "controls/TPanel.h"
#include "controls/TRadioButton.h"
#include "streaming/TClassRegistry.h"

// Enters the listed control, action and animation classes in the class registry, one call per
// type; a new class needs its own line here and its header included above.
void RegisterPlatformClasses()
{
    RegisterClass<TAction>();
    RegisterClass<TButton>();
    RegisterClass<TCircle>();
    RegisterClass<TComboBox>();
    RegisterClass<TFloatAnimation>();
    RegisterClass<TPanel>();
    RegisterClass<TRadioButton>();
}
