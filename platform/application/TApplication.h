// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/TForm.h"
#include "objects/TComponent.h"

using TExceptionEvent = std::function<void(const std::exception& error)>;

// The application object: it creates the registered forms, turns the event loop while the main
// form is open, and shows what an event handler failed with. It owns the forms.
class TApplication : public TComponent {
    PUBLISHED_CLASS(TApplication, TComponent)

public:
    TApplication();
    ~TApplication() override;

    // Runs InitProc, if the platform installed one.
    void Initialize();

    // Registers a form class and the reference that will hold its instance. The form is built when
    // Run starts: loaded from the definition named after its class, then OnCreate.
    template <class T>
    void CreateForm(T*& reference)
    {
        FRequests.push_back({[] { return std::unique_ptr<TForm>(std::make_unique<T>()); },
                             [&reference](TForm* form) { reference = static_cast<T*>(form); }});
    }

    // Builds every registered form; the first becomes the main form. Run does this first.
    void CreateForms();
    // Creates the forms, shows the main form and turns the event loop until it closes. When a form
    // cannot be created, shows why and returns with ExitCode 1 without showing any window.
    void Run();
    void Terminate();

    // The program's human name, as message boxes show it. A window's title is its form's caption
    // alone: Qt would append an application display name to it, so none is set.
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }
    TForm* MainForm() const { return FMainForm; }
    int ExitCode() const { return FExitCode; }

    // Shows the exception's message in a message box, or passes it to OnException if set.
    // The silent abort is not shown.
    void ShowException(std::exception_ptr error);
    const TExceptionEvent& OnException() const { return FOnException; }
    void SetOnException(const TExceptionEvent& handler) { FOnException = handler; }

private:
    struct TFormRequest {
        std::function<std::unique_ptr<TForm>()> Create;
        std::function<void(TForm*)> Assign;
    };

    std::vector<TFormRequest> FRequests;
    TForm* FMainForm = nullptr;
    int FExitCode = 0;
    std::string FTitle;
    TExceptionEvent FOnException;
};

// The definition of a form class, carried in the executable under its upper-cased name and read
// where it lies, for the program's whole life. Throws EReadError when it is missing.
std::string_view LoadFormDefinition(std::string_view className);

// The one application object, made by the platform's start-up before the program's code runs.
extern TApplication* Application;

// An initialisation hook for Initialize to run; none is installed by default.
extern void (*InitProc)();
