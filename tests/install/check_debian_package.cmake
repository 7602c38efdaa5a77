# Builds the Debian package of the build folder BUILD_DIR into WORK_DIR and checks what an
# operator's system gets from it: the dependencies Qt cannot name through linked libraries (the
# platform and SVG plugins, the Liberation fonts the captions are measured in); Info.txt and
# quellar.conf as configuration files in /etc/quellar, which dpkg keeps when the operator has
# edited them, with the links beside the program leading there; and lintian's verdict, with no
# error and no warning. Every failure is listed before the test fails.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/failures.cmake")

foreach(tool dpkg-deb:dpkg-dev dpkg-shlibdeps:dpkg-dev lintian:lintian)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 name)
    list(GET tool 1 package)
    find_program(${name}_path ${name} NO_CACHE)
    if(NOT ${name}_path)
        message(FATAL_ERROR "${name} not found: install the Debian package ${package}")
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
foreach(name Info.txt quellar.conf)
    if(NOT "/etc/quellar/${name}" IN_LIST conffiles)
        fail("/etc/quellar/${name} is not among the configuration files (conffiles: ${conffiles})")
    endif()
endforeach()

execute_process(COMMAND "${dpkg-deb_path}" --contents "${packages}" OUTPUT_VARIABLE contents)
foreach(conffile IN LISTS conffiles)
    if(NOT contents MATCHES "\n-[^\n]* \\.${conffile}\n")
        fail("the configuration file ${conffile} is not a file in the package")
    endif()
endforeach()
# A link from /usr into /etc crosses top-level folders, which Debian wants done with an absolute
# link.
foreach(name Info\\.txt quellar\\.conf)
    if(NOT contents MATCHES "\\./usr/libexec/quellar/${name} -> /etc/quellar/${name}\n")
        string(REPLACE "\\" "" shown "${name}")
        fail("/usr/libexec/quellar/${shown} is not a link to /etc/quellar/${shown}:\n${contents}")
    endif()
endforeach()

# lintian's errors and warnings, each a failure; its notes (I:) are shown, not failed on. The
# overrides the package ships (packaging/lintian-overrides) say why each tag they hide stays.
# While a program has no manual page in the package, lintian's warning about that is the one
# that is let pass, for that program alone: once the page is there the warning must be gone.
execute_process(COMMAND "${lintian_path}" --display-info --fail-on none "${packages}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE lintian_errors)
if(NOT rc EQUAL 0)
    fail("lintian did not run (status ${rc}):\n${lintian_errors}")
endif()
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${report}")
foreach(complaint IN LISTS complaints)
    string(STRIP "${complaint}" complaint)
    if(complaint MATCHES "^W: quellar: no-manual-page \\[usr/bin/([a-z-]+)\\]$"
       AND NOT contents MATCHES "\\./usr/share/man/man1/${CMAKE_MATCH_1}\\.1(\\.gz)?\n")
        message(STATUS "lintian, until the manual page is written: ${complaint}")
    else()
        fail("lintian: ${complaint}")
    endif()
endforeach()
string(REGEX MATCHALL "(^|\n)I: [^\n]*" notes "${report}")
foreach(note IN LISTS notes)
    string(STRIP "${note}" note)
    message(STATUS "lintian: ${note}")
endforeach()

fail_if_any()
message(STATUS "${packages} depends on ${depends}, keeps its files in /etc/quellar and passes "
               "lintian")
