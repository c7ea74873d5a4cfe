// SPDX-License-Identifier: MIT
#pragma once

// On Wayland, ends the process at once with exitCode, its standard streams flushed; elsewhere
// returns. Qt's Wayland teardown can wait for ever: its event thread sits in
// wl_display_read_events waiting for a read that another reader prepared and never finished,
// while the main thread waits for the event thread to stop (one close in 4 to 10, on every
// compositor tried). The start-up's end calls it once everything the program owns is finished,
// just before the toolkit would be torn down; the compositor frees what the connection held when
// the process ends, so nothing is lost by ending there.
void EndBeforeWaylandTeardown(int exitCode);
