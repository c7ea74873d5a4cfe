// SPDX-License-Identifier: MIT
// animdemo-curves: every curve of the animation engine at once, in a window, or written as pictures.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "ProgramInfo.h"
#include "application/TApplication.h"
#include "application/TPlatform.h"
#include "application/System.h"
#include "gallery/Curves.h"
#include "pictures/FormPicture.h"

namespace {

constexpr TProgramOption kOptions[] = {
    {"png", "FILE", "Writes the grid to FILE (-: standard output) as a PNG picture instead of showing it.",
     "a file name"},
    {"svg", "FILE", "Writes the grid to FILE (-: standard output) as an SVG drawing instead of showing it.",
     "a file name"},
};

constexpr TProgramInfo kProgram = {
    .Name = "animdemo-curves",
    .DisplayName = "Easing curves",
    .Version = kProgramVersion,
    .DesktopId = kCurvesDesktopId,
    .Description = "Shows every easing curve of the animation engine, 11 curves by 3 types, each\n"
                   "with a dot running along it and a circle moving as the curve says. Click a\n"
                   "curve to run it again; press Space to run them all.\n\n"
                   "--png and --svg may both be given. Writing pictures needs no display.",
    .Options = kOptions,
    .OtherArguments = TOtherArguments::oaRefused,
};

struct TOptions {
    std::optional<std::string> Png;
    std::optional<std::string> Svg;
};

// Builds the form without showing it and writes the pictures asked for; a failure is told under the
// name the program was started by, as the start-up's own messages are.
int WritePictures(const TOptions& options, const std::string& startedAs)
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
        std::fprintf(stderr, "%s: %s\n", startedAs.c_str(), e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const TCommandLine commandLine(argc, argv, kProgram);
    const TOptions options{commandLine.Value("png"), commandLine.Value("svg")};
    const bool writing = options.Png || options.Svg;

    // The platform's start-up; finalised when main returns.
    TPlatform platform(commandLine, writing ? TPlatformUse::puPictures : TPlatformUse::puWindow);
    RegisterGalleryClasses();
    Application->Initialize();
    Application->CreateForm(CurvesForm);
    if (writing)
        return WritePictures(options, commandLine.StartedAs());
    Application->Run();
    return Application->ExitCode();
}
