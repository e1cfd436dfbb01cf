#pragma once

#include <string>

namespace SystemLanguage
{

// The language the user chose for the system's own texts, as a locale name ("de-DE"), for when the
// environment names none; empty where the environment alone decides (Linux).
std::string LocaleName();

} // namespace SystemLanguage
