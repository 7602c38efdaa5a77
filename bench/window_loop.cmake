# The window thread during an upload with the port monitor open: the longest gap between two
# passes of its event loop, beside the gaps of the same window idle.
add_executable(bench_window_loop ${CMAKE_CURRENT_LIST_DIR}/window_loop.cpp)
target_link_libraries(bench_window_loop PRIVATE quellar_bench_support quellar_window)
