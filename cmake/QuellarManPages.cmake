# The manual pages quellar(1) and quellar-cli(1): the version filled in from the project, then
# compressed as Debian wants them, without a name or time stamp, so that the same sources give
# the same package. tests/man checks each page against its program's --help.
set(quellar_man_pages quellar.1)
if(TARGET quellar-cli)
    list(APPEND quellar_man_pages quellar-cli.1)
endif()

set(quellar_man_dir "${PROJECT_BINARY_DIR}/man")
set(quellar_compressed_man_pages "")
foreach(page IN LISTS quellar_man_pages)
    configure_file("${PROJECT_SOURCE_DIR}/man/${page}.in" "${quellar_man_dir}/${page}" @ONLY)
    add_custom_command(
        OUTPUT "${quellar_man_dir}/${page}.gz"
        COMMAND gzip -9 --no-name --force --keep "${quellar_man_dir}/${page}"
        DEPENDS "${quellar_man_dir}/${page}"
        VERBATIM)
    list(APPEND quellar_compressed_man_pages "${quellar_man_dir}/${page}.gz")
endforeach()
add_custom_target(quellar_man_pages ALL DEPENDS ${quellar_compressed_man_pages})
install(FILES ${quellar_compressed_man_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
