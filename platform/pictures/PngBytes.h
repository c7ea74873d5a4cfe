// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QImage;

// The image as a PNG file's bytes, made in memory. Throws Exception with the encoder's reason when
// it cannot be encoded (a null image).
QByteArray PngBytes(const QImage& image);
