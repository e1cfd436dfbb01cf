/*
 * Drives SetUpCommPort through FakeComm, whose lambdas take the place of the Win32 communication
 * calls, so no real port is opened. The first test checks the order of the six calls and the
 * buffer sizes, line settings, timeouts and event mask passed to them. The parameterised test
 * makes each call fail in turn. It checks that setup stops at that call and reports its step and
 * the GetLastError code, and that ComPortErrorMessage words the step as the table expects.
 */
#include "device/CommPortSetup_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Fake communications calls: each records its name, and the one named failing fails with kError.
struct FakeComm {
    // Set as the last error by the failing step, so the tests can compare the reported error code
    // with it.
    static constexpr DWORD kError = ERROR_INVALID_PARAMETER;

    // The default empty name matches no step, so every call succeeds.
    explicit FakeComm(std::string failing = {}) : m_failing(std::move(failing)) {}

    // Every lambda captures this, so the FakeComm must outlive the returned CommCalls and any use
    // of them by SetUpCommPort.
    CommCalls calls()
    {
        CommCalls c;
        c.setupComm = [this](HANDLE, DWORD in, DWORD out) {
            queues = {in, out};
            return step("SetupComm");
        };
        c.purgeComm = [this](HANDLE, DWORD) { return step("PurgeComm"); };
        c.getCommState = [this](HANDLE, DCB*) { return step("GetCommState"); };
        c.setCommState = [this](HANDLE, DCB* applied) {
            dcb = *applied;
            return step("SetCommState");
        };
        c.setCommTimeouts = [this](HANDLE, COMMTIMEOUTS* applied) {
            timeouts = *applied;
            return step("SetCommTimeouts");
        };
        c.setCommMask = [this](HANDLE, DWORD applied) {
            mask = applied;
            return step("SetCommMask");
        };
        return c;
    }

    // The name is recorded before the outcome is decided, so made always ends with the failing
    // step.
    BOOL step(const char* name)
    {
        made.push_back(name);
        if (m_failing != name)
            return TRUE;
        SetLastError(kError);
        return FALSE;
    }

    std::vector<std::string> made;
    // Each of these holds what the matching call was last given, and stays zeroed if that call
    // never runs.
    std::pair<DWORD, DWORD> queues{};
    DCB dcb{};
    COMMTIMEOUTS timeouts{};
    DWORD mask = 0;

private:
    std::string m_failing;
};

// The order SetUpCommPort must keep; the failure test also uses it to count how many calls may
// come before each step.
const std::vector<std::string> kOrder = {"SetupComm",    "PurgeComm",       "GetCommState",
                                         "SetCommState", "SetCommTimeouts", "SetCommMask"};

TEST(CommPortSetup, SetsTheBuffersFirstThenTheLineThenTheTimeoutsThenTheEvent)
{
    FakeComm fake;
    // The fake ignores the handle, so nullptr is enough here; an empty optional back means setup
    // succeeded.
    EXPECT_FALSE(SetUpCommPort(nullptr, fake.calls()).has_value());
    EXPECT_EQ(fake.made, kOrder);
    EXPECT_EQ(fake.queues, (std::pair<DWORD, DWORD>{1024, 1024}));
    EXPECT_EQ(fake.dcb.BaudRate, 600u);
    EXPECT_EQ(fake.dcb.ByteSize, 8);
    EXPECT_EQ(fake.dcb.Parity, NOPARITY);
    EXPECT_EQ(fake.dcb.StopBits, ONESTOPBIT);
    EXPECT_EQ(fake.dcb.fDtrControl, unsigned(DTR_CONTROL_ENABLE));
    EXPECT_EQ(fake.dcb.fRtsControl, unsigned(RTS_CONTROL_DISABLE));
    EXPECT_FALSE(fake.dcb.fOutxCtsFlow || fake.dcb.fOutxDsrFlow || fake.dcb.fOutX || fake.dcb.fInX ||
                 fake.dcb.fDsrSensitivity);
    EXPECT_EQ(fake.timeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(fake.timeouts.WriteTotalTimeoutMultiplier, 100u);
    EXPECT_EQ(fake.timeouts.WriteTotalTimeoutConstant, 1000u);
    EXPECT_EQ(fake.mask, DWORD(EV_RXCHAR));
}

struct StepCase {
    const char* failing;
    const char* message; // the first line of the error the port raises

    friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.failing; }
};

class CommPortSetupFailure : public ::testing::TestWithParam<StepCase>
{
};

// Each failure names its own step, and nothing after it is tried.
TEST_P(CommPortSetupFailure, NamesTheStepThatFailed)
{
    FakeComm fake(GetParam().failing);
    const auto failure = SetUpCommPort(nullptr, fake.calls());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(ComPortErrorMessage(failure->step, "COM33"), GetParam().message);
    EXPECT_EQ(failure->error, FakeComm::kError);
    EXPECT_EQ(fake.made.back(), GetParam().failing);
    // For example, failing PurgeComm is index 1 in kOrder, so exactly 2 calls are expected; no
    // step after a failure may run.
    EXPECT_EQ(fake.made.size(),
              std::size_t(std::find(kOrder.begin(), kOrder.end(), GetParam().failing) - kOrder.begin() + 1));
}

// A GetCommState failure and a SetCommState failure give the same message text, so the message
// alone cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Steps, CommPortSetupFailure,
    ::testing::Values(StepCase{"SetupComm", "COM Port Error: SetupComm function failed on COM33"},
                      StepCase{"PurgeComm", "COM Port Error: PurgeComm function failed on COM33"},
                      StepCase{"GetCommState", "COM Port Error: SetCommState function failed on COM33"},
                      StepCase{"SetCommState", "COM Port Error: SetCommState function failed on COM33"},
                      StepCase{"SetCommTimeouts", "COM Port Error: SetCommTimeouts failed on COM33"},
                      StepCase{"SetCommMask", "COM Port Error: SetCommMask function failed on COM33"}),
    [](const auto& testCase) { return std::string(testCase.param.failing); });

} // namespace
