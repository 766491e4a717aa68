# The host around the emulated PC: the message quoting, and the pacing rules
# against a real clock the tests drive.
vga_test(host_tests
    ${CMAKE_CURRENT_LIST_DIR}/printable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pacing_test.cpp
    LIBRARIES printable pacing display)
