#pragma once

#include "base/Owned.h"

#include <unistd.h>

struct FileDescriptorTraits {
    using Native = int;
    static int invalid() { return -1; }
    static void close(int fd) { ::close(fd); }
};

// A file descriptor closed when its owner goes.
using FileDescriptor = Owned<FileDescriptorTraits>;
