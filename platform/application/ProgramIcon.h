// SPDX-License-Identifier: MIT
#pragma once

class QIcon;

// The program's window icon, at the sizes a title bar or a task switcher shows; the installed
// desktop entry brings the larger ones. The pixels lie in the program uncompressed, 8-bit RGBA, and
// are used where they lie: no image decoder runs at start-up. A size missing from the program is
// left out. Made once, at start-up: the icon converts each size to a pixmap and keeps it for the
// program's life.
QIcon ProgramIcon();
