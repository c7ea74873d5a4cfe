// SPDX-License-Identifier: MIT
// Must not compile: objects/ is below animation/, so animation's headers are out of its sight.
#include "animation/TAnimation.h"
