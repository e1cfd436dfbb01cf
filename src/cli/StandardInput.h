#pragma once

#include <cstddef>
#include <string>

// Reading standard input as the system gives it (a terminal, a pipe or a file), raw bytes, with Ctrl-C
// (see Interrupt) breaking off a read that waits.
namespace StandardInput
{

struct Read {
    // Bytes read; 0 at the end of the input, after Ctrl-C or on a failure.
    std::size_t count = 0;
    // Ctrl-C was pressed.
    bool interrupted = false;
    // The system's text of a failure (UTF-8); empty otherwise.
    std::string error;
};

// Reads at most size bytes into buffer, waiting for at least one unless the input has ended.
Read read(char* buffer, std::size_t size);

} // namespace StandardInput
