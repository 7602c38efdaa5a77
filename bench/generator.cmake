# The step-pulse generator's timing on this machine: rate, spacing spread and closest steps.
add_executable(bench_generator ${CMAKE_CURRENT_LIST_DIR}/generator.cpp)
quellar_without_qt_generators(bench_generator)
target_link_libraries(bench_generator PRIVATE quellar_bench_support)
