// SPDX-License-Identifier: MIT
#include "pictures/PngBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "objects/Exceptions.h"

// Runs Qt's PNG encoder over a buffer that writes into the returned array.
QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named since a buffer has no file suffix to tell it.
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw Exception("Cannot make the PNG picture: " + writer.errorString().toStdString());
    return bytes;
}
