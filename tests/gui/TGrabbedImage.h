// SPDX-License-Identifier: MIT
#pragma once

// What gui tests need to judge pixels: colours in failure messages as #rrggbb, and the grabbed image
// kept on disk when the test that judged it fails.

#include <cstring>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

extern char** environ;

// GoogleTest finds this by argument-dependent lookup (QColor is in the global namespace) and prints
// #rrggbb, or #aarrggbb for a colour that is not opaque, instead of the object's raw bytes.
inline void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}

// A grab of a widget as it is painted now. When it goes out of scope in a test that has failed, it is
// written to gui-failures/<suite>.<test>[-<setting>...][-N].png in the working folder and the path is
// printed, so the pixels a failure speaks of can be looked at.
class TGrabbedImage {
public:
    explicit TGrabbedImage(QWidget& widget) : FImage(widget.grab().toImage()) {}
    explicit TGrabbedImage(QImage image) : FImage(std::move(image)) {}
    TGrabbedImage(const TGrabbedImage&) = delete;
    TGrabbedImage& operator=(const TGrabbedImage&) = delete;
    ~TGrabbedImage()
    {
        if (testing::Test::HasFailure())
            Keep();
    }

    const QImage& Image() const { return FImage; }

private:
    void Keep() const
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        QString name = test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : "grab";
        // The runner's settings (ANIMDEMO_GUI_SCALE=1.5, ...) run one test in several processes.
        for (char** entry = environ; *entry; ++entry)
            if (std::strncmp(*entry, "ANIMDEMO_GUI_", 13) == 0)
                name += QString("-") + (std::strchr(*entry, '=') + 1);
        name.replace('/', '_');
        // A second grab in the same test gets -2, and so on; a later run of the test overwrites.
        static std::map<QString, int> kept;
        const int n = ++kept[name];
        if (n > 1)
            name += QString("-%1").arg(n);
        QDir folder;
        folder.mkpath("gui-failures");
        const QString path = folder.absoluteFilePath("gui-failures/" + name + ".png");
        if (FImage.save(path, "PNG"))
            std::cerr << "The grabbed image this test judged: " << path.toStdString() << "\n";
        else
            std::cerr << "Could not keep the grabbed image at " << path.toStdString() << "\n";
    }

    QImage FImage;
};
