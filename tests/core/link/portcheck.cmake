# The port check report and the port monitor's traffic log.
quellar_add_gtest(link_portcheck_test
    port_report_test.cpp
    traffic_log_test.cpp
)
target_include_directories(link_portcheck_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
