// SPDX-License-Identifier: MIT
#pragma once

class TCommandLine;

// What the program says when the toolkit cannot open a display, in one place. Qt reports a display
// it cannot reach as a few warnings, each naming the window system it tried, and then a fatal
// error with advice about reinstalling; the user is better served by one plain line on standard
// error that names what failed, as a user would look for it ("animdemo: cannot open a window: no
// X display could be reached at ":5" ..."), and exit code 1. The X connection's loss later is said
// the same way ("animdemo: lost the connection to the X display ":5""), exit code 1. While an object
// of this class lives, the toolkit's messages go through it; the start-up holds one for the
// toolkit's life. The words are those of the functions in TDisplayMessages.cpp.
class TDisplayMessages {
public:
    explicit TDisplayMessages(const TCommandLine& commandLine);
    // The toolkit is up: its other messages go where they went before.
    void Started();
    // Gives the toolkit's messages back to where they went before.
    ~TDisplayMessages();
    TDisplayMessages(const TDisplayMessages&) = delete;
    TDisplayMessages& operator=(const TDisplayMessages&) = delete;
};
