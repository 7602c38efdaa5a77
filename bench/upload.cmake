# The PC-Link upload against its 480 ms floor, with real sleeps, beside a naive sender.
add_executable(bench_upload ${CMAKE_CURRENT_LIST_DIR}/upload.cpp)
quellar_without_qt_generators(bench_upload)
target_link_libraries(bench_upload PRIVATE quellar_bench_support)
