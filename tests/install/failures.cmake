# The failures a check script collects: every one is listed before the script fails, so one run
# tells all that is wrong. A function calling fail() hands the list up with
# set(failures "${failures}" PARENT_SCOPE).
set(failures "")
function(fail message)
    list(APPEND failures "${message}")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(fail_if_any)
    list(REMOVE_DUPLICATES failures)
    if(failures)
        list(JOIN failures "\n" report)
        message(FATAL_ERROR "${report}")
    endif()
endfunction()
