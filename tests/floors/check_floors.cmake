# The floors of the source tree: a folder includes only from the folders below it. Run as
#   cmake -DSOURCE_DIR=<project> -P check_floors.cmake
# Each folder of the core and of the window stands on a floor; an include may name its own folder
# or a folder on a lower floor, never one on its own floor or above. Above the whole core stand
# the tool and the window, and on top the executable.
set(failures "")

# The core, from the ground up.
set(core_floor_numtext 0)
set(core_floor_text 0)
set(core_floor_files 0)
set(core_floor_i18n 1)
set(core_floor_board 1)
set(core_floor_timing 2)
set(core_floor_params 2)
set(core_floor_port 3)
set(core_floor_port_survey 4)
set(core_floor_pclink 4)
set(core_floor_trace 4)
set(core_floor_diagnostics 5)
set(core_floor_watchdog 5)
set(core_floor_setupfile 6)
set(core_floor_timing_check 6)
set(core_floor_app 7)

# The window, from the ground up: widgets and the form, the page "Motor Setup" and its editing,
# the board link with the upload that reads that page, the other pages and the port tools, the
# setup files, the shell.
set(window_floor_widgets 0)
set(window_floor_form 1)
set(window_floor_motor_setup 2)
set(window_floor_board_link 3)
set(window_floor_port_tools 4)
set(window_floor_test_pages 4)
set(window_floor_setup_files 5)
set(window_floor_shell 6)

# The includes of every file under `folder_glob`, each as "<file>|<line>".
function(includes_of folder_glob out)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder_glob}")
    set(found "")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
            list(APPEND found "${shown}|${line}")
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Checks the folders of one layer (core or window) against their floors.
function(check_layer layer)
    file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src/${layer}"
         "${SOURCE_DIR}/src/${layer}/*")
    foreach(folder IN LISTS folders)
        if(NOT IS_DIRECTORY "${SOURCE_DIR}/src/${layer}/${folder}")
            continue()
        endif()
        if(NOT DEFINED ${layer}_floor_${folder})
            list(APPEND failures "src/${layer}/${folder}: a folder with no floor in check_floors.cmake")
            continue()
        endif()
        set(own ${${layer}_floor_${folder}})
        includes_of("src/${layer}/${folder}/*" entries)
        foreach(entry IN LISTS entries)
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 0 shown)
            list(GET parts 1 line)
            if(line MATCHES "\"${layer}/([a-z_0-9]+)/" AND NOT CMAKE_MATCH_1 STREQUAL folder)
                set(target ${CMAKE_MATCH_1})
                if(NOT DEFINED ${layer}_floor_${target})
                    list(APPEND failures "${shown}: ${line} (a folder with no floor)")
                elseif(NOT ${${layer}_floor_${target}} LESS own)
                    list(APPEND failures
                         "${shown}: ${line} (${layer}/${target} is not below ${layer}/${folder})")
                endif()
            endif()
        endforeach()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# What a whole part of the tree must not include.
function(forbid files_glob pattern why)
    includes_of("${files_glob}" entries)
    foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 shown)
        list(GET parts 1 line)
        if(line MATCHES "${pattern}")
            list(APPEND failures "${shown}: ${line} (${why})")
        endif()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

forbid("src/core/*" "\"(window|cli|app)/|<Q" "the core stands on the language alone")
forbid("src/cli/*" "\"window/|<Q" "the tool stands on the core")
forbid("src/window/*" "\"(cli|app)/" "the window stands on the core")
check_layer(core)
check_layer(window)

if(failures)
    list(JOIN failures "\n  " shown)
    message(FATAL_ERROR "Includes that run up a floor:\n  ${shown}")
endif()
message(STATUS "Every include runs down a floor.")
