# Installs the build folder BUILD_DIR into PREFIX and checks the tree: every file in its place,
# bin/quellar a relative link to the program, Info.txt and quellar.conf in etc/quellar as the
# window reads them and linked from beside the program, the desktop entry, the type of the setup
# files and the metadata naming files and types that are really there, and every validator
# satisfied. Every failure is listed before the test fails.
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
set(metainfo "${DATADIR}/metainfo/org.quellar.quellar.metainfo.xml")
set(mime_package "${DATADIR}/mime/packages/quellar-setup.xml")
set(setup_type "application/x-quellar-setup")
set(hicolor "${DATADIR}/icons/hicolor")

set(expected
    "${program_dir}/quellar" "${program_dir}/Info.txt" "etc/quellar/Info.txt" "${BINDIR}/quellar"
    "${program_dir}/quellar.conf" "etc/quellar/quellar.conf" "${desktop_entry}" "${mime_package}"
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
# The operator's notes and the maker's address are configuration files in etc/quellar; the
# program reads them through links beside it.
require_relative_link("${program_dir}/Info.txt" "etc/quellar/Info.txt")
require_relative_link("${program_dir}/quellar.conf" "etc/quellar/quellar.conf")
if(EXISTS "${PREFIX}/etc/quellar/quellar.conf")
    file(SHA256 "${PREFIX}/etc/quellar/quellar.conf" installed_hash)
    file(SHA256 "${SOURCE_DIR}/packaging/quellar.conf" source_hash)
    if(NOT installed_hash STREQUAL source_hash)
        fail("etc/quellar/quellar.conf differs from packaging/quellar.conf")
    endif()
endif()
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
    # Read whole: file(STRINGS) would take the ";" that ends the list of types for a list.
    file(READ "${PREFIX}/${desktop_entry}" desktop_text)
    string(REGEX MATCH "\nMimeType=[^\n]*" mime_line "${desktop_text}")
    string(STRIP "${mime_line}" mime_line)
    string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec_name "${exec_line}")
    string(REGEX REPLACE "^Icon=" "" icon_name "${icon_line}")
    if(NOT EXISTS "${PREFIX}/${BINDIR}/${exec_name}")
        fail("the desktop entry starts '${exec_name}', which is not in ${BINDIR}")
    endif()
    if(NOT EXISTS "${PREFIX}/${hicolor}/scalable/apps/${icon_name}.svg")
        fail("the desktop entry shows the icon '${icon_name}', which is not in ${hicolor}")
    endif()
    # A file manager hands the chosen file over in place of %f.
    if(NOT exec_line MATCHES "^Exec=[^ ]+ %f$")
        fail("the desktop entry's '${exec_line}' does not take the file to open (%f)")
    endif()
    if(NOT mime_line MATCHES "^MimeType=${setup_type}\;$")
        fail("the desktop entry's MimeType does not name ${setup_type} alone: '${mime_line}'")
    endif()
endif()

# The type of the setup files: well-formed, and in a database of its own made from it alone
# (update-mime-database reads the file as a desktop would), known by the extension *.pwm and by
# nothing else, no magic.
find_program(xmllint xmllint NO_CACHE)
find_program(update_mime_database update-mime-database NO_CACHE)
if(NOT xmllint)
    fail("xmllint not found: install the Debian package libxml2-utils")
elseif(EXISTS "${PREFIX}/${mime_package}")
    execute_process(COMMAND "${xmllint}" --noout "${PREFIX}/${mime_package}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        fail("xmllint rejects ${mime_package}:\n${out}")
    endif()
endif()
if(NOT update_mime_database)
    fail("update-mime-database not found: install the Debian package shared-mime-info")
elseif(EXISTS "${PREFIX}/${mime_package}")
    set(mime_scratch "${PREFIX}/mime-scratch")
    file(COPY "${PREFIX}/${mime_package}" DESTINATION "${mime_scratch}/packages")
    execute_process(COMMAND "${update_mime_database}" "${mime_scratch}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(globs "")
    if(EXISTS "${mime_scratch}/globs2")
        file(STRINGS "${mime_scratch}/globs2" globs REGEX "^[^#]")
    endif()
    set(magic "")
    if(EXISTS "${mime_scratch}/magic")
        file(READ "${mime_scratch}/magic" magic HEX)
    endif()
    string(HEX "${setup_type}" setup_type_hex)
    if(NOT rc EQUAL 0)
        fail("update-mime-database rejects ${mime_package}:\n${out}")
    elseif(NOT globs MATCHES "^[0-9]+:${setup_type}:\\*\\.pwm$")
        fail("${mime_package} does not give ${setup_type} the one pattern *.pwm: ${globs}")
    elseif(magic MATCHES "${setup_type_hex}")
        fail("${mime_package} gives ${setup_type} a magic")
    elseif(NOT EXISTS "${mime_scratch}/${setup_type}.xml")
        fail("update-mime-database made no ${setup_type} of ${mime_package}")
    else()
        file(READ "${mime_scratch}/${setup_type}.xml" type_text)
        if(NOT type_text MATCHES "<comment>[^<]+</comment>"
           OR NOT type_text MATCHES "<comment xml:lang=\"hu\">[^<]+</comment>")
            fail("${setup_type} has no English and Hungarian comment:\n${type_text}")
        endif()
    endif()
    file(REMOVE_RECURSE "${mime_scratch}")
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
    if(NOT metainfo_text MATCHES "<release version=\"${VERSION}\"[^>]*>[ \n]*<description>")
        fail("the metadata has no release ${VERSION} with its notes")
    endif()
    if(NOT metainfo_text MATCHES "<mediatype>${setup_type}</mediatype>")
        fail("the metadata does not name the type ${setup_type}")
    endif()
    # The id before ids took lower-case letters only, so that software centres keep the program.
    string(REGEX MATCH "<provides>.*</provides>" provides "${metainfo_text}")
    string(FIND "${provides}" "<id>org.quellar.Quellar</id>" old_id)
    if(old_id EQUAL -1)
        fail("the metadata does not provide the old id org.quellar.Quellar")
    endif()
endif()

require_valid(desktop-file-validate desktop-file-utils "${desktop_entry}")
# validate-tree also checks that the desktop entry the metadata launches is installed.
require_valid(appstreamcli appstream "" validate-tree --no-net --strict)
# The metadata on its own, with pedantic hints counted as faults too.
find_program(appstreamcli appstreamcli NO_CACHE)
if(appstreamcli AND EXISTS "${PREFIX}/${metainfo}")
    execute_process(COMMAND "${appstreamcli}" validate --pedantic --no-net "${PREFIX}/${metainfo}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EWIP]: ")
        fail("appstreamcli validate --pedantic rejects ${metainfo}:\n${out}")
    endif()
endif()

fail_if_any()
message(STATUS "install tree in ${PREFIX} is complete")
