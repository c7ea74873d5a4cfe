// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "animation/TAnimationEngine.h"
#include "application/TApplication.h"

// Turns the event loop, and so the frame clock, until nothing animates, calling eachFrame after
// every turn; stops early at a fatal failure, and after 5 s, which no run of ours lasts. True when
// everything came to rest.
template <class F>
bool RunUntilIdle(F eachFrame)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (TAnimationEngine::Instance().RunningCount() > 0 && elapsed.elapsed() < 5000 &&
           !testing::Test::HasFatalFailure()) {
        QTest::qWait(1);
        eachFrame();
    }
    return TAnimationEngine::Instance().RunningCount() == 0;
}

inline bool RunUntilIdle()
{
    return RunUntilIdle([] {});
}

// A fresh application per test, holding a program's real form built from its definition, as the
// program builds it: TFormFixture<TForm3, Form3>, TFormFixture<TCurvesForm, CurvesForm>.
template <class TFormClass, TFormClass*& Instance>
class TFormFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FSaved = Application;
        FApplication = std::make_unique<TApplication>();
        Application = FApplication.get();
        Application->CreateForm(Instance);
        Application->CreateForms();
        form = Instance;
        ASSERT_NE(form, nullptr);
    }

    void TearDown() override
    {
        Application = FSaved;
        FApplication.reset();
        Instance = nullptr;
    }

    TFormClass* form = nullptr;

private:
    TApplication* FSaved = nullptr;
    std::unique_ptr<TApplication> FApplication;
};
