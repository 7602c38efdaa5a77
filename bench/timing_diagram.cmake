# The port monitor's timing diagram: redraw time against the trace's length, beside a naive drawing.
add_executable(bench_timing_diagram ${CMAKE_CURRENT_LIST_DIR}/timing_diagram.cpp)
target_link_libraries(bench_timing_diagram PRIVATE quellar_bench_support quellar_window)
