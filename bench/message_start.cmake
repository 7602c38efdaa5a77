# The upload from idle lines and after a jog, against the 480 ms floor and the bare byte loop.
add_executable(bench_message_start ${CMAKE_CURRENT_LIST_DIR}/message_start.cpp)
quellar_without_qt_generators(bench_message_start)
target_link_libraries(bench_message_start PRIVATE quellar_bench_support)
