/*
 * Checks the name of the settings section for window placement: the form name, then -user when the
 * user flag is set, then -machine when the machine flag is set, always in that order.
 */
#include "placement/PlacementSection.h"

#include "../support/CaseNames.h"

#include <gtest/gtest.h>

namespace
{

struct SectionCase {
    bool saveUser;
    bool saveMachine;
    const char* expected;
};

void PrintTo(const SectionCase& c, std::ostream* os)
{
    *os << (c.saveUser ? "user" : "no user") << " and " << (c.saveMachine ? "machine" : "no machine");
}

class SectionTable : public ::testing::TestWithParam<SectionCase>
{
};

TEST_P(SectionTable, AppendsUserThenMachine)
{
    const auto& c = GetParam();
    // Each flag combination passes user1 and PC1, e.g. both flags set give FOrdakSetup-user1-PC1.
    EXPECT_EQ(PlacementSection("FOrdakSetup", c.saveUser, c.saveMachine, "user1", "PC1"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, SectionTable,
                         ::testing::Values(SectionCase{false, false, "FOrdakSetup"},
                                           SectionCase{true, false, "FOrdakSetup-user1"},
                                           SectionCase{false, true, "FOrdakSetup-PC1"},
                                           SectionCase{true, true, "FOrdakSetup-user1-PC1"}),
                         case_names::PrintedCaseName());

TEST(PlacementSection, UnknownNameStillGetsItsDash)
{
    // Empty names still add their dashes, so two dashes follow the form name.
    EXPECT_EQ(PlacementSection("FOrdakSetup", true, true, "", ""), "FOrdakSetup--");
}

} // namespace
