# Install layout and the Debian package.
#
# Included at the end of the top-level CMakeLists.txt, after every add_subdirectory, so the
# targets of the program and of the command-line tool both exist here.
include(GNUInstallDirs)

set(quellar_packaging_dir "${PROJECT_SOURCE_DIR}/packaging")

# A program's install, and the .comment section out of it when the install strips (as the
# package's does): the section only names the compilers that built the objects, and Debian's own
# stripping drops it too.
function(quellar_install_program target destination)
    install(TARGETS ${target} RUNTIME DESTINATION "${destination}")
    if(IS_ABSOLUTE "${destination}")
        set(installed "\$ENV{DESTDIR}${destination}/$<TARGET_FILE_NAME:${target}>")
    else()
        set(installed
            "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
    endif()
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
                      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                              \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
                  endif()")
endfunction()


# The window reads Info.txt and quellar.conf from the folder of its executable, and text files
# have no place in bin/. The real executable therefore lives in a folder of its own under libexec
# with the two files beside it, and bin/quellar is a relative symlink to it. Qt finds the
# executable's folder through /proc/self/exe, which names the link's target, so the program
# started through the link still finds them; the executable's name, and with it the settings
# file, stays "quellar".
#
# Info.txt is written with CR LF line ends: the window ends a line at CR or CR LF only, so a file
# with bare LF ends would show as one line.
set(QUELLAR_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/quellar")
set(quellar_config_files Info.txt quellar.conf)

quellar_install_program(quellar "${QUELLAR_PROGRAM_DIR}")

# Info.txt holds the operator's own notes and quellar.conf the maker's address that a board's
# distributor sets, so both are configuration files: they live in <prefix>/etc/quellar, for the
# package /etc/quellar, where dpkg keeps an edited copy across upgrades and asks before replacing
# it. The program's folder has a link to each, so the window still reads them from beside its
# executable. The package's link leads from /usr to /etc, another top-level folder, so it is
# absolute, as Debian wants such links; below any other prefix the link stays inside the tree and
# is relative, so the tree keeps working wherever it is moved.
install(CODE "set(quellar_packaging_dir \"${quellar_packaging_dir}\")
              set(quellar_config_files \"${quellar_config_files}\")
              set(quellar_program_dir \"${QUELLAR_PROGRAM_DIR}\")")
install(CODE [[
    if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
        set(quellar_etc "/etc/quellar")
    else()
        set(quellar_etc "${CMAKE_INSTALL_PREFIX}/etc/quellar")
    endif()
    set(quellar_link_dir "${CMAKE_INSTALL_PREFIX}/${quellar_program_dir}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${quellar_link_dir}")
    foreach(quellar_config IN LISTS quellar_config_files)
        # file(INSTALL) puts DESTDIR in front by itself.
        file(INSTALL "${quellar_packaging_dir}/${quellar_config}" DESTINATION "${quellar_etc}")
        set(quellar_config_link "${quellar_link_dir}/${quellar_config}")
        if(quellar_etc STREQUAL "/etc/quellar")
            set(quellar_config_target "${quellar_etc}/${quellar_config}")
        else()
            file(RELATIVE_PATH quellar_config_target "${quellar_link_dir}"
                 "${quellar_etc}/${quellar_config}")
        endif()
        message(STATUS
                "Installing: $ENV{DESTDIR}${quellar_config_link} -> ${quellar_config_target}")
        file(REMOVE "$ENV{DESTDIR}${quellar_config_link}")
        file(CREATE_LINK "${quellar_config_target}" "$ENV{DESTDIR}${quellar_config_link}"
             SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${quellar_config_link}")
    endforeach()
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
    quellar_install_program(quellar-cli "${CMAKE_INSTALL_BINDIR}")
    set(QUELLAR_METAINFO_CLI_BINARY "    <binary>quellar-cli</binary>\n")
endif()

# The manual pages and the shell completion, each in a file of its own.
include("${CMAKE_CURRENT_LIST_DIR}/QuellarManPages.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QuellarShellCompletion.cmake")

# Copies of Info.txt and quellar.conf beside the executable in the build tree, so the window
# started from there reads them too. Copied on every build, so an edited sample shows at the next
# start.
set(quellar_config_copies "")
foreach(config IN LISTS quellar_config_files)
    list(APPEND quellar_config_copies
         COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${quellar_packaging_dir}/${config}"
                 "$<TARGET_FILE_DIR:quellar>/${config}")
endforeach()
add_custom_target(quellar_config_files ${quellar_config_copies}
    COMMENT "Copying Info.txt and quellar.conf beside the quellar executable"
    VERBATIM)
add_dependencies(quellar quellar_config_files)

install(FILES "${quellar_packaging_dir}/quellar.desktop"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
# The type of the setup files, so that a file manager opens a *.pwm file with the window.
install(FILES "${quellar_packaging_dir}/quellar-setup.xml"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/mime/packages")

foreach(size 16 32 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/icon_${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps"
            RENAME quellar.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon.svg"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
        RENAME quellar.svg)

configure_file("${quellar_packaging_dir}/org.quellar.quellar.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/packaging/org.quellar.quellar.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/org.quellar.quellar.metainfo.xml"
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
# What lintian reports of the package and why it stays is in the file itself.
install(FILES "${quellar_packaging_dir}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME quellar)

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
# The notes and the maker's address in /etc/quellar are the operator's and the distributor's;
# dpkg asks before replacing an edited copy.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${quellar_packaging_dir}/conffiles")
include(CPack)
