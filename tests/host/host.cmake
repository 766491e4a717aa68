# The host around the emulated PC: the message quoting and the pacing by the
# real-time rules against a clock the tests drive.
vga_test(host_tests
    ${CMAKE_CURRENT_LIST_DIR}/printable_test.cpp
    LIBRARIES printable)
