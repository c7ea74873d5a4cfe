// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class TForm;

enum class TPictureFormat { pfPng, pfSvg };

// Draws a form as its window shows it into a picture file, whether or not the window is shown:
// PNG at the screen's device pixel ratio, or SVG, in which lines, curves and texts stay what they
// are. A file is replaced only once the whole picture is written, and keeps its permissions; a
// pipe or a character device (/dev/stdout) is written to as it is, and "-" is standard output.
// Throws Exception naming the file and the reason when it cannot be written.
void SaveFormPicture(const TForm& form, const std::string& fileName, TPictureFormat format);
