# Build options shared by every target of the project.

option(ORVEX_WERROR "Treat compiler warnings as errors" OFF)

# Debug builds (the default) run under AddressSanitizer and
# UndefinedBehaviorSanitizer; Release builds (benchmarks) do not.
# The Windows compiler has no sanitizers.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT WIN32)
    set(_orvex_sanitize_default ON)
else()
    set(_orvex_sanitize_default OFF)
endif()
option(ORVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ${_orvex_sanitize_default})

# Unity builds compile several sources of a library as one, which cuts the
# build's time a good deal; switch them off to find a file's own errors.
option(ORVEX_UNITY_BUILD "Compile the libraries as unity builds" ON)

add_library(orvex_options INTERFACE)
target_compile_options(orvex_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# windows.h defines macros min and max unless NOMINMAX is defined; they would
# replace std::min(...) and std::numeric_limits<T>::max() in every source that
# includes it. (This compiler defines NOMINMAX for C++ by itself; the host's
# vendor compiler does not.)
if(WIN32)
    target_compile_definitions(orvex_options INTERFACE NOMINMAX)
endif()
# The compiler's own runtime (libgcc, libstdc++, winpthread) is linked into
# every program and library of the MinGW build, so that a plug-in build needs
# nothing beside it but the host's libraries and the system's.
if(MINGW)
    add_link_options(-static)
endif()
if(ORVEX_WERROR)
    target_compile_options(orvex_options INTERFACE -Werror)
endif()
# The plug-in builds and the host library are shared libraries. Calls between a library's own
# functions need not allow for another library replacing one of them at load time (nothing
# here does, and Windows DLLs cannot), so they may be made directly and inlined: a big
# mesh's millions of corner queries and scene values go through such calls.
target_compile_options(orvex_options INTERFACE -fno-semantic-interposition)

if(ORVEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Adds the sources of one folder (recursively) matching *.cpp.
function(orvex_glob_sources out dir)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(SORT _found)
    set(${out} ${_found} PARENT_SCOPE)
endfunction()
