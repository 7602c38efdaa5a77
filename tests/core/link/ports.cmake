# Port back-ends, discovery and choice, write recording and the clocks.
quellar_add_gtest(link_ports_test
    direct_port_test.cpp
    fake_clock_test.cpp
    fake_system_calls.h
    port_choice_test.cpp
    port_discovery_test.cpp
    ppdev_port_test.cpp
    recording_port_test.cpp
    simulated_port_test.cpp
    system_clock_test.cpp
    timing_priority_test.cpp
    wake_lateness_test.cpp
)
