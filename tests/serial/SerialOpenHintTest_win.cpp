/*
 * Checks on Windows how a system error code from a failed serial opening becomes a set of facts,
 * and then the message the user sees. A table maps each error code to its expected cause, and
 * every row checks all the fact fields. A separate test builds the message under two built-in
 * languages.
 */
#include "../i18n/BuiltInMessageTexts.h"
#include "device/SerialOpenAdvice.h"
#include "i18n/MessageTexts.h"
#include "platform/SerialOpenFailure.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

namespace
{

using Cause = SerialOpenFacts::Cause;

const std::string kPort = "\\\\.\\COM7";

struct CauseCase {
    const char* name;
    DWORD error;
    Cause cause;

    // Lets GoogleTest print the row's name instead of the raw bytes of the parameter.
    friend void PrintTo(const CauseCase& c, std::ostream* out) { *out << c.name; }
};

const CauseCase kCauses[] = {
    {"AccessDeniedMeansHeldElsewhere", ERROR_ACCESS_DENIED, Cause::Busy},
    {"SharingViolationMeansHeldElsewhere", ERROR_SHARING_VIOLATION, Cause::Busy},
    {"NoSuchPort", ERROR_FILE_NOT_FOUND, Cause::Missing},
    {"NoSuchDevice", ERROR_DEV_NOT_EXIST, Cause::Missing},
    {"AnythingElse", ERROR_GEN_FAILURE, Cause::Other},
};

class SerialOpenFailureWin : public ::testing::TestWithParam<CauseCase>
{
protected:
    // Clears the chosen message language after each test, so a language set by one test cannot
    // carry over into the next.
    void TearDown() override { MessageTexts::clear(); }
};

TEST_P(SerialOpenFailureWin, NamesTheCause)
{
    const SerialOpenFacts facts =
        platform::ExamineSerialOpenFailure(static_cast<int>(GetParam().error), kPort);
    EXPECT_EQ(facts.cause, GetParam().cause);
    EXPECT_EQ(facts.devicePath, kPort);
    // On this platform no holder process and no plugged bridge is reported for any row.
    EXPECT_EQ(facts.holderProcess, 0);
    EXPECT_FALSE(facts.bridgePlugged);
    // Only an unknown failure carries the system's text, in one line.
    EXPECT_EQ(facts.errorText.empty(), GetParam().cause != Cause::Other) << facts.errorText;
    EXPECT_EQ(facts.errorText.find('\n'), std::string::npos);
}

// Each row's name becomes the test's name suffix, so row names must stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, SerialOpenFailureWin, ::testing::ValuesIn(kCauses),
                         [](const auto& row) { return std::string(row.param.name); });

// The message a failed opening shows, as the serial port composes it.
std::string hint(DWORD error, const std::string& port)
{
    return SerialOpenAdvice(platform::ExamineSerialOpenFailure(static_cast<int>(error), port));
}

TEST_F(SerialOpenFailureWin, HintFollowsTheActiveLanguage)
{
    useBuiltInMessageTexts("English");
    EXPECT_EQ(hint(ERROR_ACCESS_DENIED, kPort),
              "Another program is using " + kPort + ". Close that program and try again.");
    // rfind with start position 0 is a starts-with check: the message for an unknown cause begins
    // with the port path and a colon.
    EXPECT_EQ(hint(ERROR_GEN_FAILURE, kPort).rfind(kPort + ": ", 0), 0u);
    useBuiltInMessageTexts("German");
    EXPECT_EQ(hint(ERROR_ACCESS_DENIED, kPort).rfind("Ein anderes Programm verwendet " + kPort, 0), 0u);
}

} // namespace
