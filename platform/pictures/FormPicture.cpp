// SPDX-License-Identifier: MIT
#include "pictures/FormPicture.h"

#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include "controls/TForm.h"
#include "objects/Exceptions.h"

namespace {

[[noreturn]] void CannotWrite(const std::string& fileName, const QString& reason)
{
    throw Exception("Cannot write " + fileName + ": " + reason.toStdString());
}

void WritePng(QWidget& window, QSaveFile& file, const std::string& fileName)
{
    QImageWriter writer(&file, "png");
    if (!writer.write(window.grab().toImage()))
        CannotWrite(fileName, writer.errorString());
}

void WriteSvg(const TForm& form, QWidget& window, QSaveFile& file)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(window.size());
    svg.setViewBox(window.rect());
    svg.setTitle(QString::fromStdString(form.Caption()));
    window.render(&svg);
}

} // namespace

void SaveFormPicture(const TForm& form, const std::string& fileName, TPictureFormat format)
{
    QWidget& window = *form.Window();
    QSaveFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::WriteOnly))
        CannotWrite(fileName, file.errorString());
    if (format == TPictureFormat::pfPng)
        WritePng(window, file, fileName);
    else
        WriteSvg(form, window, file);
    if (!file.commit())
        CannotWrite(fileName, file.errorString());
}
