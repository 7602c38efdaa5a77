# The floors of the source tree: a folder includes only from the folders below it. Run as
#   cmake -DSOURCE_DIR=<project> -P check_floors.cmake
# Each rule names the files it covers and the includes they must not have.
set(failures "")

function(forbid files_glob pattern why)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${files_glob}")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "${pattern}")
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                string(STRIP "${line}" line)
                list(APPEND failures "${shown}: ${line} (${why})")
            endif()
        endforeach()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(page_folders "window/(params|setupfile|link|diagnostics)/")
forbid("src/core/*" "\"(window|cli|app)/|<Q" "the core stands on the language alone")
forbid("src/cli/*" "\"window/|<Q" "the tool stands on the core")
forbid("src/window/widgets/*" "\"window/(form|app|params|setupfile|link|diagnostics)/"
       "widgets are the lowest floor of the window")
forbid("src/window/form/*" "\"window/app/|\"${page_folders}" "the form is the ground of the pages")
forbid("src/window/params/*" "\"window/app/" "a page does not reach up to the shell")
forbid("src/window/setupfile/*" "\"window/app/" "a page does not reach up to the shell")
forbid("src/window/link/*" "\"window/app/" "a page does not reach up to the shell")
forbid("src/window/diagnostics/*" "\"window/app/" "a page does not reach up to the shell")

if(failures)
    list(JOIN failures "\n  " shown)
    message(FATAL_ERROR "Includes that run up a floor:\n  ${shown}")
endif()
message(STATUS "Every include runs down a floor.")
