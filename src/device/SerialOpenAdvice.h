#pragma once

#include "device/SerialOpenFacts.h"

#include <string>

// Says in one line why the opening failed and what the user can do, in the active language of MessageTexts;
// English where that language has no text for it. The facts fill the text's marks (%P, %G, ...) in one
// pass, never as a printf format.
std::string SerialOpenAdvice(const SerialOpenFacts& facts);
