# GoogleTest for the test program: the installed one, or else (a cross build
# for Windows, which has no GoogleTest of its own) one built from the sources
# that Debian's libgtest-dev ships, for the target.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    set(ORVEX_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
        "GoogleTest sources, built where no GoogleTest for the target is installed")
    if(NOT EXISTS ${ORVEX_GTEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest for this target and no sources in ${ORVEX_GTEST_SOURCE_DIR} "
                            "(install libgtest-dev, or set ORVEX_GTEST_SOURCE_DIR)")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ORVEX_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
