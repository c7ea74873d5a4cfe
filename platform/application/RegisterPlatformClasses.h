// SPDX-License-Identifier: MIT
#pragma once

// Makes every framework class that a form definition may name known to the reader.
void RegisterPlatformClasses();
