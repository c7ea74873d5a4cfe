// SPDX-License-Identifier: MIT
#include "application/ProgramIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

// Builds the icon from raw pixel resources, one pixmap for each usable size.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QResource pixels(QString(":/icons/%1.rgba").arg(size));
        // Size 16 needs exactly 16 * 16 * 4 = 1024 bytes, because QImage reads them in place
        // without a length to check.
        if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != qint64(size) * size * 4)
            continue;
        icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888)));
    }
    return icon;
}
