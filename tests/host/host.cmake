# The host around the emulated PC: the program's entry and how a run ends,
# the standard descriptors, the message quoting, and the pacing rules against
# a real clock the tests drive.
vga_test(host_tests
    ${CMAKE_CURRENT_LIST_DIR}/run_end_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/closed_pipe_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/standard_descriptors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pacing_test.cpp
    LIBRARIES starfield_effect host console display)
