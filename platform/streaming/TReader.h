// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "objects/TComponent.h"

// Reads a form definition into root. Every object it describes is created by its registered class
// with root as owner and the enclosing object as parent, and gets its stored properties; root's
// published fields are filled by component name and events bound to root's published methods by
// name. A component needs no field, but every field needs its component. Then every component read
// gets Loaded().
//
// The text, one object:
//     # a comment
//     Form3: TForm3 {
//         Caption = "Form3"
//         FormFactor.Devices = [dkDesktop]
//         OnCreate = FormCreate
//         Button1: TButton {
//             Position.X = 208
//         }
//     }
//
// A fault throws EReadError naming sourceName, the line and the fault. The caller holds root in a
// std::unique_ptr and drops it on failure, so nothing half-built gets out.
void ReadComponent(TComponent& root, std::string_view text, std::string_view sourceName);
