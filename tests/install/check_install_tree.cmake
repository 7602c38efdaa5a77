# Installs the build folder BUILD_DIR into PREFIX and checks the tree: every file in its place,
# bin/quellar a relative link to the program, Info.txt in etc/quellar as the window reads it and
# linked from beside the program, the desktop entry and the metadata naming files that are really
# there, and both validators satisfied. Every failure is listed before the test fails.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/failures.cmake")

function(require_file relative)
    if(NOT EXISTS "${PREFIX}/${relative}")
        fail("missing: ${relative}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

# A validator that reports no error and no warning; hints of desktop-file-validate and pedantic
# notes of appstreamcli pass.
function(require_valid tool_name package relative)
    find_program(tool "${tool_name}" NO_CACHE)
    if(NOT tool)
        fail("${tool_name} not found: install the Debian package ${package}")
    else()
        execute_process(COMMAND "${tool}" ${ARGN} "${PREFIX}/${relative}"
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: |: (error|warning): ")
            if(relative STREQUAL "")
                fail("${tool_name} rejects the install tree:\n${out}")
            else()
                fail("${tool_name} rejects ${relative}:\n${out}")
            endif()
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

unset(ENV{DESTDIR})
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed (is the build complete?):\n${out}")
endif()

set(program_dir "${LIBEXECDIR}/quellar")
set(desktop_entry "${DATADIR}/applications/quellar.desktop")
set(metainfo "${DATADIR}/metainfo/org.quellar.Quellar.metainfo.xml")
set(hicolor "${DATADIR}/icons/hicolor")

set(expected
    "${program_dir}/quellar" "${program_dir}/Info.txt" "etc/quellar/Info.txt" "${BINDIR}/quellar"
    "${desktop_entry}"
    "${metainfo}" "${hicolor}/scalable/apps/quellar.svg" "${DATADIR}/doc/quellar/copyright"
    "${DATADIR}/doc/quellar/changelog.Debian.gz")
foreach(size 16 32 48 64 128 256)
    list(APPEND expected "${hicolor}/${size}x${size}/apps/quellar.png")
endforeach()
if(WITH_CLI)
    list(APPEND expected "${BINDIR}/quellar-cli")
endif()
# The manual pages and the tool's bash completion.
list(APPEND expected "${DATADIR}/man/man1/quellar.1.gz")
if(WITH_CLI)
    list(APPEND expected "${DATADIR}/man/man1/quellar-cli.1.gz"
         "${DATADIR}/bash-completion/completions/quellar-cli")
endif()
foreach(relative IN LISTS expected)
    require_file("${relative}")
endforeach()

# A relative link keeps the tree working wherever it is unpacked (a package, a DESTDIR).
function(require_relative_link relative target)
    set(link "${PREFIX}/${relative}")
    if(NOT IS_SYMLINK "${link}")
        fail("${relative} is not a symbolic link")
    else()
        file(READ_SYMLINK "${link}" link_target)
        file(REAL_PATH "${link}" link_resolved)
        file(REAL_PATH "${PREFIX}/${target}" target_resolved)
        if(IS_ABSOLUTE "${link_target}")
            fail("${relative} points to the absolute path ${link_target}")
        elseif(NOT link_resolved STREQUAL target_resolved)
            fail("${relative} leads to ${link_resolved}, not to ${target}")
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

require_relative_link("${BINDIR}/quellar" "${program_dir}/quellar")
# The operator's notes are a configuration file in etc/quellar; the program reads them through a
# link beside it.
require_relative_link("${program_dir}/Info.txt" "etc/quellar/Info.txt")
set(info "${PREFIX}/etc/quellar/Info.txt")

# The window ends lines at CR or CR LF only: a bare LF would merge the whole sample into one line.
if(EXISTS "${info}")
    file(SHA256 "${info}" installed_hash)
    file(SHA256 "${SOURCE_DIR}/packaging/Info.txt" source_hash)
    # Read as bytes, since file(READ) drops carriage returns from text; one "hh " per byte.
    file(READ "${info}" info_hex HEX)
    string(REGEX REPLACE "(..)" "\\1 " info_bytes "${info_hex}")
    string(REPLACE "0d 0a " "" info_without_line_ends "${info_bytes}")
    if(NOT installed_hash STREQUAL source_hash)
        fail("etc/quellar/Info.txt differs from packaging/Info.txt")
    endif()
    if(info_without_line_ends MATCHES "(^| )0[ad] " OR NOT info_bytes MATCHES "0d 0a $")
        fail("etc/quellar/Info.txt has a line that does not end with CR LF")
    endif()
endif()

# What the desktop entry starts and shows must be installed under the same names.
if(EXISTS "${PREFIX}/${desktop_entry}")
    file(STRINGS "${PREFIX}/${desktop_entry}" exec_line REGEX "^Exec=")
    file(STRINGS "${PREFIX}/${desktop_entry}" icon_line REGEX "^Icon=")
    string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec_name "${exec_line}")
    string(REGEX REPLACE "^Icon=" "" icon_name "${icon_line}")
    if(NOT EXISTS "${PREFIX}/${BINDIR}/${exec_name}")
        fail("the desktop entry starts '${exec_name}', which is not in ${BINDIR}")
    endif()
    if(NOT EXISTS "${PREFIX}/${hicolor}/scalable/apps/${icon_name}.svg")
        fail("the desktop entry shows the icon '${icon_name}', which is not in ${hicolor}")
    endif()
endif()

if(EXISTS "${PREFIX}/${metainfo}")
    file(READ "${PREFIX}/${metainfo}" metainfo_text)
    string(REGEX MATCHALL "<binary>[^<]*</binary>" binary_elements "${metainfo_text}")
    string(REGEX REPLACE "</?binary>" "" binaries "${binary_elements}")
    foreach(binary IN LISTS binaries)
        require_file("${BINDIR}/${binary}")
    endforeach()
    if(WITH_CLI AND NOT "quellar-cli" IN_LIST binaries)
        fail("the metadata does not name quellar-cli among the binaries")
    endif()
    if(NOT metainfo_text MATCHES "<release version=\"${VERSION}\"")
        fail("the metadata has no release ${VERSION}")
    endif()
endif()

require_valid(desktop-file-validate desktop-file-utils "${desktop_entry}")
# validate-tree also checks that the desktop entry the metadata launches is installed.
require_valid(appstreamcli appstream "" validate-tree --no-net --strict)

fail_if_any()
message(STATUS "install tree in ${PREFIX} is complete")
