# Warnings and sanitizers applied to every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)

if(QUELLAR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# A GoogleTest executable registered with CTest, one test per GoogleTest case.
function(quellar_add_gtest name)
    add_executable(${name} ${ARGN})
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
