// Holds a COM port as another program does: HoldComPort PORT FLAG opens PORT (\\.\COM35) for reading and
// writing without sharing, creates the file FLAG once it holds the port, and lets go when FLAG is deleted
// (or after a minute).
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: HoldComPort PORT FLAG\n");
        return 2;
    }
    HANDLE port = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        std::printf("HoldComPort: %s cannot be opened (%lu)\n", argv[1], GetLastError());
        return 1;
    }
    HANDLE flag =
        CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (flag == INVALID_HANDLE_VALUE) {
        std::printf("HoldComPort: %s cannot be created (%lu)\n", argv[2], GetLastError());
        CloseHandle(port);
        return 1;
    }
    CloseHandle(flag);
    for (int waited = 0; waited < 60000 && GetFileAttributesA(argv[2]) != INVALID_FILE_ATTRIBUTES;
         waited += 50)
        Sleep(50);
    CloseHandle(port);
    std::printf("HoldComPort: %s held and let go\n", argv[1]);
    return 0;
}
