#pragma once

#include "base/Owned.h"

#include <windows.h>

struct FileHandleTraits {
    using Native = HANDLE;
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE handle) { CloseHandle(handle); }
};

// A file handle closed when its owner goes.
using FileHandle = Owned<FileHandleTraits>;
