# The terminal screen: unit tests, and whole runs in tmux (label tmux).
vga_test(terminal_screen_tests
    ${CMAKE_CURRENT_LIST_DIR}/terminal_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_encoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_model.cpp)
