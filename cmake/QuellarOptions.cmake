# Warnings, hardening and sanitizers applied to every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)

# Debian's hardening, as dpkg-buildflags gives it, built in so that the package gets it however it
# is built: a stack protector in every function with a local array or a local whose address is
# taken, format strings checked, the relocations read-only and every symbol bound at start-up
# (relro, bindnow), and position-independent executables. Debian's compiler makes PIE by default;
# CMake is told too, so that a compiler without that default does it as well.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
# The fortified C library functions check buffer sizes that only the optimiser works out, and
# glibc warns about them without optimisation, so they go with the optimising build types. The
# sanitizers check the same calls themselves and replace them, so those builds go without.
if(NOT QUELLAR_SANITIZE AND NOT QUELLAR_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# lld links the many test executables several times faster than the default linker, which counts
# on a machine of two cores; without it the default links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QUELLAR_LINKER_LLD)
if(QUELLAR_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
endif()

if(QUELLAR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Qt's code generators run for every target by default (qt_standard_project_setup); a target of
# plain C++ has nothing for them, and each would still cost a scan and an empty compile.
function(quellar_without_qt_generators)
    set_target_properties(${ARGN} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# A GoogleTest executable registered with CTest, one test per GoogleTest case.
function(quellar_add_gtest name)
    add_executable(${name} ${ARGN})
    quellar_without_qt_generators(${name})
    target_link_libraries(${name} PRIVATE quellar_core quellar_core_fakes GTest::gtest GTest::gtest_main
                                          GTest::gmock)
    quellar_share_gtest_pch(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# GoogleTest and GoogleMock are parsed once: the first GoogleTest executable precompiles them and
# every later one reuses its header.
function(quellar_share_gtest_pch name)
    get_property(owner GLOBAL PROPERTY QUELLAR_GTEST_PCH_OWNER)
    if(owner)
        target_precompile_headers(${name} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
        set_property(GLOBAL PROPERTY QUELLAR_GTEST_PCH_OWNER ${name})
    endif()
endfunction()

# A QtTest executable driving real widgets on the offscreen platform.
function(quellar_add_qtest name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE quellar_window quellar_test_support Qt6::Test)
    # The window's precompiled Qt Widgets header serves its tests as well.
    target_precompile_headers(${name} REUSE_FROM quellar_window)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)
