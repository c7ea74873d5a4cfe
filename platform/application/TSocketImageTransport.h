// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// While it lives, Qt's X11 platform is told to send images to the X server over its socket rather
// than through shared memory, unless QT_XCB_NO_MITSHM says otherwise ("0" keeps shared memory; Qt
// itself takes any value as "no"). With shared memory Qt must wait until the server has read the
// last frame before it paints the next one over it: a round trip and two wake-ups in every frame
// of an animation, where the socket costs a copy of the few kilobytes a frame changes. A repaint
// of a whole window costs the server a little more (bench/README.md has the figures). Qt reads the
// variable once, when it connects; afterwards the environment is as it was.
class TSocketImageTransport {
public:
    TSocketImageTransport();
    ~TSocketImageTransport();
    TSocketImageTransport(const TSocketImageTransport&) = delete;
    TSocketImageTransport& operator=(const TSocketImageTransport&) = delete;

private:
    QByteArray FSaved;
    bool FWasSet;
};
