#pragma once

#include <string>
#include <string_view>

// The temporary file a save writes beside the file it replaces: "<mark><name>.tmpNNNNNN" (six digits).

// The temporary name for the file name base and a random number.
std::string TemporaryNameOf(std::string_view base, char mark, unsigned number);

// Whether name is a temporary of the file name base: the mark, base, ".tmp" and one to six digits
// (earlier versions did not pad the number).
bool IsTemporaryNameOf(std::string_view name, std::string_view base, char mark);
