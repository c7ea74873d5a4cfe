// SPDX-License-Identifier: MIT
// libFuzzer target for the form reader and what it builds. Any text is read into the demo's TForm3
// and into the gallery's TCurvesForm, the real classes, on Qt's offscreen platform. A text that does
// not load must fail with one of the framework's exceptions, its message whole, printable UTF-8. A
// text that loads is used as the programs use it: OnCreate, shown, every button, plot and action
// clicked or run, ticked to the end of every run it started, and painted. An exception a handler
// raises on the way must be one of the framework's too, with a printable message. Anything else (a
// crash, a sanitizer report, a leak, a stray exception, an input that runs too long or takes too
// much memory) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "../unit/streaming/PrintableUtf8.h"
#include "animation/TManualClock.h"
#include "application/RegisterPlatformClasses.h"
#include "controls/TAction.h"
#include "controls/TTextControl.h"
#include "forms/Main.h"
#include "gallery/Curves.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

namespace {

// What a screen would show of a window, at most: painting is measured against what is visible,
// not against a window larger than any screen.
constexpr int kLargestPicture = 4096;
// Frames to tick, then a jump past the longest run a duration allows.
constexpr int kFrames = 4;
constexpr double kFrameMilliseconds = 16.7;

void CheckMessage(const char* message)
{
    if (!IsPrintableUtf8(message))
        std::abort();
}

// Handlers' exceptions reach this, as they reach the message box in the programs.
void CheckReported(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        CheckMessage(e.what());
    }
    // Anything else escapes, and libFuzzer reports it.
}

// Clicks every button and plot and runs every action the form holds, each under a guard: a
// handler may free what the next one would touch.
void UseEveryControl(TForm& form)
{
    std::vector<std::pair<TComponent*, TFreeGuard>> components;
    for (int i = 0; i < form.ComponentCount(); ++i)
        components.emplace_back(form.Components(i), TFreeGuard(form.Components(i)));
    for (auto& [component, guard] : components) {
        if (!guard)
            continue;
        if (auto* text = dynamic_cast<TTextControl*>(component))
            text->Click();
        else if (auto* plot = dynamic_cast<TEasingPlot*>(component))
            plot->Click();
        else if (auto* action = dynamic_cast<TAction*>(component))
            action->Execute();
    }
}

void Paint(const TForm& form)
{
    const QSize size = form.Window()->size().boundedTo(QSize(kLargestPicture, kLargestPicture));
    if (size.isEmpty())
        return;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    form.Window()->render(&picture);
}

template <class TFormClass>
void Exercise(std::string_view text, TManualClock& clock)
{
    auto form = std::make_unique<TFormClass>();
    try {
        ReadComponent(*form, text, "Fuzz.form");
    } catch (const Exception& e) {
        CheckMessage(e.what());
        return;
    }
    // As the application creates a form: an exception from OnCreate means no window.
    try {
        form->DoCreate();
    } catch (const Exception& e) {
        CheckMessage(e.what());
        return;
    }
    form->Show();
    UseEveryControl(*form);
    for (int i = 0; i < kFrames; ++i)
        clock.Advance(kFrameMilliseconds);
    Paint(*form);
    // Past the end of the longest run there is; a handler may have started another.
    clock.Advance(1000.0 * (TAnimation::kMaxDuration + 1));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Made once and kept: Qt's application object lives as long as the process. Only the name
    // reaches Qt, not libFuzzer's options.
    static int qtArgc = 1;
    static char name[] = "reader_fuzz";
    static char* qtArgv[] = {name, nullptr};
    static auto* qt = new QApplication(qtArgc, qtArgv);
    (void)qt;
    RegisterPlatformClasses();
    RegisterGalleryClasses();
    SetExceptionHandler(CheckReported);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TManualClock clock;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Exercise<TForm3>(text, clock);
    Exercise<TCurvesForm>(text, clock);
    return 0;
}
