// SPDX-License-Identifier: MIT
// curves: every easing curve of the animation engine at once, in a window, or written as pictures.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>

#include "ProgramInfo.h"
#include "application/TApplication.h"
#include "application/TPlatform.h"
#include "application/System.h"
#include "gallery/Curves.h"
#include "pictures/FormPicture.h"

namespace {

constexpr const char* kHelp = R"(Usage: curves [--png FILE] [--svg FILE]

Shows every easing curve of the animation engine, 11 curves by 3 types, each
with a dot running along it and a circle moving as the curve says. Click a
curve to run it again; press Space to run them all.

  --png FILE   write the grid to FILE as a PNG picture instead of showing it
  --svg FILE   write the grid to FILE as an SVG drawing instead of showing it
  -h, --help   show this help and exit

Both may be given. Writing pictures needs no display.
)";

// Command-line mistakes exit with this code, as is usual; failing to write a picture with 1.
constexpr int kUsageError = 2;

struct TOptions {
    std::optional<std::string> Png;
    std::optional<std::string> Svg;
    bool Help = false;
};

[[noreturn]] void UsageError(const std::string& message)
{
    std::fprintf(stderr, "curves: %s\nTry 'curves --help' for more information.\n", message.c_str());
    std::exit(kUsageError);
}

// Takes "--png FILE" and "--png=FILE".
TOptions ParseOptions(int argc, char* argv[])
{
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
            continue;
        }
        std::optional<std::string_view> inlineValue;
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        std::optional<std::string>* target = arg == "--png" ? &options.Png : arg == "--svg" ? &options.Svg : nullptr;
        if (!target)
            UsageError(arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                            : "unexpected argument '" + std::string(arg) + "'");
        if (*target)
            UsageError(std::string(arg) + " is given twice");
        std::string_view value;
        if (inlineValue)
            value = *inlineValue;
        else if (i + 1 < argc && !(argv[i + 1][0] == '-' && argv[i + 1][1] != '\0'))
            value = argv[++i];
        if (value.empty())
            UsageError(std::string(arg) + " needs a file name");
        *target = std::string(value);
    }
    return options;
}

// Builds the form without showing it and writes the pictures asked for.
int WritePictures(const TOptions& options)
{
    // A job on the command line, not a window: a signal ends it at once.
    TTerminationSignals::Release();
    try {
        Application->CreateForms();
        if (options.Png)
            SaveFormPicture(*CurvesForm, *options.Png, TPictureFormat::pfPng);
        if (options.Svg)
            SaveFormPicture(*CurvesForm, *options.Svg, TPictureFormat::pfSvg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "curves: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const TOptions options = ParseOptions(argc, argv);
    if (options.Help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const bool writing = options.Png || options.Svg;
    // Pictures are drawn off screen, the same wherever they are made.
    if (writing)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The platform's start-up; finalised when main returns. No desktop entry is installed for it.
    TPlatform platform(argc, argv, {"curves", "Easing curves", kProgramVersion});
    RegisterGalleryClasses();
    Application->Initialize();
    Application->CreateForm(CurvesForm);
    if (writing)
        return WritePictures(options);
    Application->Run();
    return Application->ExitCode();
}
