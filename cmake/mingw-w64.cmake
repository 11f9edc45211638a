# Toolchain for 64-bit Windows with Debian's MinGW-w64 cross compiler (the
# POSIX-threads variant, which has std::thread and std::mutex), the tests run
# under wine:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_orvex_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_orvex_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_orvex_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_orvex_mingw}-windres)
set(CMAKE_OBJDUMP ${_orvex_mingw}-objdump)

# Libraries and headers come from the target's root only; programs run here.
set(CMAKE_FIND_ROOT_PATH /usr/${_orvex_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under wine, in a wine prefix of this build's own (wine
# makes it at the first start, in a few seconds) and without wine's debug
# messages.
find_program(ORVEX_WINE NAMES wine64 wine)
if(ORVEX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all ${ORVEX_WINE})
endif()

# How the programs run by the emulator name this machine's files: wine's
# drive Z: is the root of the file system.
set(ORVEX_EMULATOR_ROOT "Z:")
