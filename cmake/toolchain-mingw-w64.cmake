# Cross build for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64-posix). The posix thread
# variant provides std::thread and std::mutex. Everything is linked statically, so the executables and
# DLLs run under Wine (or on Windows) without the compiler's runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVIMORO_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${TAVIMORO_MINGW_TRIPLET}-gcc-posix ${TAVIMORO_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TAVIMORO_MINGW_TRIPLET}-g++-posix ${TAVIMORO_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TAVIMORO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVIMORO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Qt for Windows, as scripts/qt-windows.sh installs it: a cache folder named after the Qt version and the hash
# of cmake/qt-windows-options.txt, under $TAVIMORO_QT_CACHE (default /var/cache/tavimoro). Its host tools
# (moc, uic, rcc) are Debian's of the same version.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/qt-windows-options.txt tavimoro_qt_options REGEX "^[^#]")
list(JOIN tavimoro_qt_options "\n" tavimoro_qt_options_text)
string(SHA256 tavimoro_qt_options_hash "${tavimoro_qt_options_text}\n")
string(SUBSTRING ${tavimoro_qt_options_hash} 0 12 tavimoro_qt_options_hash)
string(REGEX MATCH "qt-version ([0-9.]+)" tavimoro_qt_version_line "${tavimoro_qt_options_text}")
set(tavimoro_qt_cache /var/cache/tavimoro)
if(DEFINED ENV{TAVIMORO_QT_CACHE})
    set(tavimoro_qt_cache $ENV{TAVIMORO_QT_CACHE})
endif()
set(TAVIMORO_QT_WINDOWS_PREFIX
    ${tavimoro_qt_cache}/qt-${CMAKE_MATCH_1}-mingw64-posix-${tavimoro_qt_options_hash}
    CACHE PATH "Qt for Windows (installed by scripts/qt-windows.sh)")
list(APPEND CMAKE_FIND_ROOT_PATH ${TAVIMORO_QT_WINDOWS_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TAVIMORO_QT_WINDOWS_PREFIX})
set(QT_HOST_PATH /usr CACHE PATH "Host Qt of the same version (moc, uic, rcc)")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake files of the host Qt")
