#pragma once

#include <string>
#include <string_view>

// The udev rule that lets the logged-in user open the interface, where the package installs it.
inline constexpr std::string_view kPackagedUdevRule = "/usr/lib/udev/rules.d/70-tavimoro-interface.rules";

// What is known about a failed opening of a serial device node, gathered only after it failed.
struct SerialOpenFacts {
    enum class Cause { Denied, Busy, Missing, Other };
    enum class Membership { NotMember, NeedsNewLogin, Member };

    Cause cause = Cause::Other;
    std::string devicePath;
    // Other: the system's text of the error.
    std::string errorText;
    // Denied: the group that owns the node, and how the user stands to it; empty when the group may not
    // read and write the node, so joining it would not help.
    std::string group;
    Membership membership = Membership::NotMember;
    // Denied: the udev rule installed with the program when it is not the package's; empty for the package's.
    std::string ruleFile;
    // Busy: the program that holds the node and its process id; empty and 0 when it cannot be seen.
    std::string holderProgram;
    int holderProcess = 0;
    // Missing: the USB-to-serial bridge is plugged in but no serial port was made for it.
    bool bridgePlugged = false;
    // Missing with the bridge plugged in: the driver bound to it instead; empty when none is.
    std::string claimingDriver;
};
