// Lists a COM port where Windows lists serial ports: RegisterComPort DEVICE PORT writes the value DEVICE =
// PORT under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, creating the key (volatile below HARDWARE, which reg.exe
// cannot do) when it is missing; RegisterComPort DEVICE removes the value.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: RegisterComPort DEVICE [PORT]\n");
        return 2;
    }
    const char* path = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_CHILD_MUST_BE_VOLATILE)
        status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_VOLATILE, KEY_SET_VALUE,
                                 nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        if (argc == 3) {
            const std::string port = argv[2];
            status = RegSetValueExA(key, argv[1], 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                                    static_cast<DWORD>(port.size() + 1));
        } else {
            status = RegDeleteValueA(key, argv[1]);
        }
        RegCloseKey(key);
    }
    std::printf("RegisterComPort: %s %s\n", argv[1], status == ERROR_SUCCESS ? "done" : "failed");
    return status == ERROR_SUCCESS ? 0 : 1;
}
