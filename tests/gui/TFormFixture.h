// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "application/TApplication.h"
#include "forms/Main.h"

// A fresh application per test, holding the real main form built from its definition.
class TFormFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FSaved = Application;
        FApplication = std::make_unique<TApplication>();
        Application = FApplication.get();
        Application->CreateForm(Form3);
        Application->CreateForms();
        form = Form3;
        ASSERT_NE(form, nullptr);
    }

    void TearDown() override
    {
        Application = FSaved;
        FApplication.reset();
        Form3 = nullptr;
    }

    TForm3* form = nullptr;

private:
    TApplication* FSaved = nullptr;
    std::unique_ptr<TApplication> FApplication;
};
