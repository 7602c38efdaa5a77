# Install layout and the Debian package.
#
# Included at the end of the top-level CMakeLists.txt, after every add_subdirectory, so the
# targets of the program and of the command-line tool both exist here.
include(GNUInstallDirs)

set(quellar_packaging_dir "${PROJECT_SOURCE_DIR}/packaging")

# The window reads Info.txt from the folder of its executable, and a text file has no place in
# bin/. The real executable therefore lives in a folder of its own under libexec with Info.txt
# beside it, and bin/quellar is a relative symlink to it. Qt finds the executable's folder through
# /proc/self/exe, which names the link's target, so the program started through the link still
# finds Info.txt; the executable's name, and with it the settings file, stays "quellar".
#
# Info.txt is written with CR LF line ends: the window ends a line at CR or CR LF only, so a file
# with bare LF ends would show as one line.
set(QUELLAR_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/quellar")

install(TARGETS quellar RUNTIME DESTINATION "${QUELLAR_PROGRAM_DIR}")

# Info.txt holds the operator's own notes, so it is a configuration file: it lives in
# <prefix>/etc/quellar, for the package /etc/quellar, where dpkg keeps an edited copy across
# upgrades and asks before replacing it. The program's folder has a relative link to it, so the
# window still reads it from beside its executable.
install(CODE "set(quellar_info_source \"${quellar_packaging_dir}/Info.txt\")
              set(quellar_program_dir \"${QUELLAR_PROGRAM_DIR}\")")
install(CODE [[
    if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
        set(quellar_etc "/etc/quellar")
    else()
        set(quellar_etc "${CMAKE_INSTALL_PREFIX}/etc/quellar")
    endif()
    # file(INSTALL) puts DESTDIR in front by itself.
    file(INSTALL "${quellar_info_source}" DESTINATION "${quellar_etc}")
    set(quellar_info_link "${CMAKE_INSTALL_PREFIX}/${quellar_program_dir}/Info.txt")
    get_filename_component(quellar_info_link_dir "${quellar_info_link}" DIRECTORY)
    file(RELATIVE_PATH quellar_info_target "${quellar_info_link_dir}" "${quellar_etc}/Info.txt")
    message(STATUS "Installing: $ENV{DESTDIR}${quellar_info_link} -> ${quellar_info_target}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${quellar_info_link_dir}")
    file(REMOVE "$ENV{DESTDIR}${quellar_info_link}")
    file(CREATE_LINK "${quellar_info_target}" "$ENV{DESTDIR}${quellar_info_link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${quellar_info_link}")
]])

file(RELATIVE_PATH quellar_link_target "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/quellar/quellar")
install(CODE "set(quellar_link_dir \"${CMAKE_INSTALL_BINDIR}\")
              set(quellar_link_target \"${quellar_link_target}\")")
install(CODE [[
    if(IS_ABSOLUTE "${quellar_link_dir}")
        set(quellar_link "$ENV{DESTDIR}${quellar_link_dir}/quellar")
    else()
        set(quellar_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${quellar_link_dir}/quellar")
    endif()
    message(STATUS "Installing: ${quellar_link} -> ${quellar_link_target}")
    get_filename_component(quellar_link_parent "${quellar_link}" DIRECTORY)
    file(MAKE_DIRECTORY "${quellar_link_parent}")
    file(REMOVE "${quellar_link}")
    file(CREATE_LINK "${quellar_link_target}" "${quellar_link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${quellar_link}")
]])

# The command-line tool needs no files beside it.
set(QUELLAR_METAINFO_CLI_BINARY "")
if(TARGET quellar-cli)
    install(TARGETS quellar-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    set(QUELLAR_METAINFO_CLI_BINARY "    <binary>quellar-cli</binary>\n")
endif()

# The manual pages and the shell completion, each in a file of its own.
include("${CMAKE_CURRENT_LIST_DIR}/QuellarManPages.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QuellarShellCompletion.cmake")

# A copy of Info.txt beside the executable in the build tree, so the window started from there
# shows it too. Copied on every build, so an edited sample shows at the next start.
add_custom_target(quellar_info_txt
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${quellar_packaging_dir}/Info.txt"
            "$<TARGET_FILE_DIR:quellar>/Info.txt"
    COMMENT "Copying Info.txt beside the quellar executable"
    VERBATIM)
add_dependencies(quellar quellar_info_txt)

install(FILES "${quellar_packaging_dir}/quellar.desktop"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")

foreach(size 16 32 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/icon_${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps"
            RENAME quellar.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon.svg"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
        RENAME quellar.svg)

configure_file("${quellar_packaging_dir}/org.quellar.Quellar.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/packaging/org.quellar.Quellar.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/org.quellar.Quellar.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")

# The package's own documents where Debian expects them. The changelog is compressed without a
# name or time stamp in it, so the same sources give the same package.
set(quellar_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/quellar")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
configure_file("${quellar_packaging_dir}/changelog.Debian.in"
               "${PROJECT_BINARY_DIR}/packaging/changelog.Debian" @ONLY)
add_custom_command(
    OUTPUT "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz"
    COMMAND gzip -9 --no-name --force --keep "${PROJECT_BINARY_DIR}/packaging/changelog.Debian"
    DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog.Debian"
    VERBATIM)
add_custom_target(quellar_changelog ALL
    DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz")
install(FILES "${quellar_packaging_dir}/copyright"
              "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz"
        DESTINATION "${quellar_doc_dir}")

# Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellar)
set(CPACK_PACKAGE_VENDOR "Quellar developers")
set(CPACK_PACKAGE_CONTACT "Quellar developers <dev@quellar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "setup and test tool for a stepper-motor driver board on the parallel port")
# One paragraph, broken into lines that fit the control file's 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quellar sets up and tests a three-axis stepper-motor PWM driver board wired"
    "to a PC's parallel port. It edits the drive timing of each axis and shows"
    "what the figures mean, keeps parameter sets in setup files, uploads them to"
    "the board over the two-wire PC-Link stream, and tests the board directly:"
    "jogging, single port lines, single motor phases and a power-supply load test."
    "The window is in Hungarian. The command-line tool quellar-cli tells, among"
    "other things, why a parallel port cannot be used and how to fix it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The linked libraries come from dpkg-shlibdeps (dpkg-dev). Qt loads its plugins at run time, so
# no linked library names them: the platform plugins (qt6-qpa-plugins), without which the window
# cannot open, and the SVG image and icon plugins (libqt6svg6) that draw every picture. The form's
# captions are measured in the Liberation fonts (fonts-liberation), metric-compatible with the
# fonts it was drawn with; in wider fonts some are cut. The
# Hungarian texts of Qt's own dialog buttons are recommended, not required.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The notes in /etc/quellar are the operator's; dpkg asks before replacing an edited copy.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${quellar_packaging_dir}/conffiles")
include(CPack)
