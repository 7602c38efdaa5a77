# Pin maps, the PC-Link layers, the trace decoder and the VCD output.
quellar_add_gtest(link_pclink_test
    decoder_test.cpp
    link_rig.h
    pclink_realtime_test.cpp
    pclink_test.cpp
    pin_map_test.cpp
    vcd_test.cpp
)
