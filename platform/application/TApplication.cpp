// SPDX-License-Identifier: MIT
#include "application/TApplication.h"

#include <cctype>

#include <QApplication>
#include <QResource>
#include <QMessageBox>

#include "application/System.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

TApplication* Application = nullptr;
void (*InitProc)() = nullptr;

namespace {

std::string FormResourceName(std::string_view className)
{
    std::string name(className);
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

std::string_view LoadFormDefinition(std::string_view className)
{
    const std::string name = FormResourceName(className);
    const QResource resource(QString::fromStdString(":/forms/" + name));
    if (!resource.isValid())
        throw EReadError("The form definition " + name + " is missing from the program");
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        throw EReadError("The form definition " + name + " is stored compressed: add it with --no-compress");
    return {reinterpret_cast<const char*>(resource.data()), std::size_t(resource.size())};
}

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Forms first: they may still report to this object while they go.
    DestroyComponents();
}

void TApplication::Initialize()
{
    if (InitProc)
        InitProc();
}

void TApplication::CreateForms()
{
    auto requests = std::move(FRequests);
    FRequests.clear();
    for (auto& request : requests) {
        auto form = request.Create();
        ReadComponent(*form, LoadFormDefinition(form->ClassName()), FormResourceName(form->ClassName()));
        request.Assign(form.get());
        try {
            form->DoCreate();
        } catch (...) {
            request.Assign(nullptr);
            throw;
        }
        auto& created = InsertComponent(std::move(form));
        if (!FMainForm)
            FMainForm = &created;
    }
}

void TApplication::Run()
{
    try {
        CreateForms();
    } catch (...) {
        ShowException(std::current_exception());
        FExitCode = 1;
        return;
    }
    if (!FMainForm)
        return;
    // Without the platform's start-up (as in tests), the signals are taken here.
    TTerminationSignals::Take();
    // Asked to end before the window showed: as if it had been closed at once.
    if (TTerminationSignals::TakeRequest())
        return;
    // Closing the main form, the only window, ends the loop.
    const TOutsideCloses outsideCloses;
    const auto termination = TTerminationSignals::Watch([this] {
        FMainForm->Close();
        // Also out of a message box's loop, if one is open.
        Terminate();
    });
    FMainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QApplication::quit();
}

void TApplication::ShowException(std::exception_ptr error)
{
    const auto show = [this](const std::exception& e) {
        if (FOnException)
            FOnException(e);
        else
            QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(FTitle),
                                  QString::fromStdString(e.what()));
    };
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        show(e);
    } catch (...) {
        show(Exception("An unknown error occurred"));
    }
}
