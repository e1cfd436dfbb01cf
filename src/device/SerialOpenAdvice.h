#pragma once

#include "device/SerialOpenFacts.h"

#include <string>
#include <string_view>

// The udev rule that lets the logged-in user open the interface, where the package installs it.
inline constexpr std::string_view kPackagedUdevRule = "/usr/lib/udev/rules.d/70-tavimoro-interface.rules";

// Says in one line why the opening failed and what the user can do, in the active language of MessageTexts;
// English where that language has no text for it. The facts fill the text's marks (%P, %G, ...) in one
// pass, never as a printf format.
std::string SerialOpenAdvice(const SerialOpenFacts& facts);
