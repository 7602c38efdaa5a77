# The bash completion of quellar-cli, where bash-completion looks for it by the command's name
# (pkg-config bash-completion: completionsdir is <datadir>/bash-completion/completions).
if(TARGET quellar-cli)
    install(FILES "${PROJECT_SOURCE_DIR}/completion/quellar-cli.bash"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions"
            RENAME quellar-cli)
endif()
