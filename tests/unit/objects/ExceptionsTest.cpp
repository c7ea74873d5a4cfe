// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "objects/Exceptions.h"

namespace {

// The handler is process-wide: each test installs its own and takes it away again.
class TExceptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures the fixture by reference through this, so it must not outlive the
        // test; TearDown clears it before the fixture is destroyed.
        SetExceptionHandler([this](std::exception_ptr error) {
            ++FCalls;
            try {
                // An exception_ptr cannot be inspected directly, so it is thrown again and sorted
                // by catch clauses. The EAbort clause stands first, so an abort is recorded as
                // "abort" and not by its message.
                std::rethrow_exception(error);
            } catch (const EAbort&) {
                FSeen = "abort";
            } catch (const std::exception& e) {
                FSeen = e.what();
            }
        });
    }
    void TearDown() override { SetExceptionHandler(nullptr); }

    int FCalls = 0;
    std::string FSeen;
};

TEST_F(TExceptionsTest, CallGuarded_hands_what_the_code_throws_to_the_installed_handler_and_goes_on)
{
    CallGuarded([] { throw EReadError("line 3: bad"); });
    EXPECT_EQ(FCalls, 1);
    EXPECT_EQ(FSeen, "line 3: bad");

    // A standard library exception takes the same route as EReadError, so the guard is not tied to
    // the program's own types.
    CallGuarded([] { throw std::out_of_range("not ours"); });
    EXPECT_EQ(FCalls, 2);
    EXPECT_EQ(FSeen, "not ours");

    bool ran = false;
    CallGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(FCalls, 2); // nothing thrown, nothing handled
}

TEST_F(TExceptionsTest, the_silent_abort_reaches_the_handler_as_an_abort_so_it_can_show_nothing)
{
    CallGuarded([] { Abort(); });
    EXPECT_EQ(FCalls, 1);
    EXPECT_EQ(FSeen, "abort");
}

TEST_F(TExceptionsTest, ReportCurrentException_outside_a_catch_does_nothing)
{
    // No exception is being handled at this point, so there is nothing to pass on.
    ReportCurrentException();
    EXPECT_EQ(FCalls, 0);
}

} // namespace
