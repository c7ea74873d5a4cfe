#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "objects/Exceptions.h"

namespace {

// The handler is process-wide: each test installs its own and takes it away again.
class Exceptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetExceptionHandler([this](std::exception_ptr error) {
            ++FCalls;
            try {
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

TEST_F(Exceptions, CallGuardedHandsWhatTheCodeThrowsToTheInstalledHandlerAndGoesOn)
{
    CallGuarded([] { throw EReadError("line 3: bad"); });
    EXPECT_EQ(FCalls, 1);
    EXPECT_EQ(FSeen, "line 3: bad");

    CallGuarded([] { throw std::out_of_range("not ours"); });
    EXPECT_EQ(FCalls, 2);
    EXPECT_EQ(FSeen, "not ours");

    bool ran = false;
    CallGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(FCalls, 2); // nothing thrown, nothing handled
}

TEST_F(Exceptions, TheSilentAbortReachesTheHandlerAsAnAbortSoItCanShowNothing)
{
    CallGuarded([] { Abort(); });
    EXPECT_EQ(FCalls, 1);
    EXPECT_EQ(FSeen, "abort");
}

TEST_F(Exceptions, HandleExceptionOutsideACatchDoesNothing)
{
    HandleException();
    EXPECT_EQ(FCalls, 0);
}

} // namespace
