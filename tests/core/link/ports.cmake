# Port back-ends, discovery and choice, write recording and the clocks.
quellar_add_gtest(link_ports_test
    direct_port_test.cpp
    fake_clock_test.cpp
    fake_system_calls.h
    port_choice_test.cpp
    port_discovery_test.cpp
    ppdev_port_test.cpp
    record_file_port_test.cpp
    recording_port_test.cpp
    simulated_port_test.cpp
    system_clock_test.cpp
    timing_priority_test.cpp
    wake_lateness_test.cpp
    write_queue_test.cpp
)

target_include_directories(link_ports_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)

# The watchdog's pipe and its switching off after the window's death.
quellar_add_gtest(link_watchdog_test watchdog_test.cpp)
target_include_directories(link_watchdog_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
