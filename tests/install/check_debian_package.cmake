# Builds the Debian package of the build folder BUILD_DIR into WORK_DIR and checks what an
# operator's system gets from it: the dependencies Qt cannot name through linked libraries (the
# platform and SVG plugins, the Liberation fonts the captions are measured in), and Info.txt as a
# configuration file in /etc/quellar, which dpkg keeps when the operator has edited it, with the
# link beside the program leading there. Every failure is listed before the test fails.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/failures.cmake")

foreach(tool dpkg-deb dpkg-shlibdeps)
    find_program(${tool}_path ${tool} NO_CACHE)
    if(NOT ${tool}_path)
        message(FATAL_ERROR "${tool} not found: install the Debian package dpkg-dev")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${WORK_DIR}" --config "${BUILD_DIR}/CPackConfig.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages "${WORK_DIR}/*.deb")
list(LENGTH packages count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB failed (is the build complete?):\n${out}")
endif()

execute_process(COMMAND "${dpkg-deb_path}" --field "${packages}" Depends
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE " *\\([^)]*\\)" "" depends "${depends}")
string(REPLACE ", " ";" depends "${depends}")
foreach(package qt6-qpa-plugins libqt6svg6 fonts-liberation)
    if(NOT package IN_LIST depends)
        fail("the package does not depend on ${package} (Depends: ${depends})")
    endif()
endforeach()

set(control "${WORK_DIR}/control")
execute_process(COMMAND "${dpkg-deb_path}" --control "${packages}" "${control}")
set(conffiles "")
if(EXISTS "${control}/conffiles")
    file(STRINGS "${control}/conffiles" conffiles)
endif()
if(NOT "/etc/quellar/Info.txt" IN_LIST conffiles)
    fail("/etc/quellar/Info.txt is not among the configuration files (conffiles: ${conffiles})")
endif()

execute_process(COMMAND "${dpkg-deb_path}" --contents "${packages}" OUTPUT_VARIABLE contents)
foreach(conffile IN LISTS conffiles)
    if(NOT contents MATCHES "\n-[^\n]* \\.${conffile}\n")
        fail("the configuration file ${conffile} is not a file in the package")
    endif()
endforeach()
if(NOT contents MATCHES "\\./usr/libexec/quellar/Info\\.txt -> \\.\\./\\.\\./\\.\\./etc/quellar/Info\\.txt\n")
    fail("/usr/libexec/quellar/Info.txt is not a link to /etc/quellar/Info.txt:\n${contents}")
endif()

fail_if_any()
message(STATUS "${packages} depends on ${depends} and keeps /etc/quellar/Info.txt")
