# The terminal screen: unit tests, and whole runs in tmux (label tmux).
vga_test(terminal_screen_tests
    ${CMAKE_CURRENT_LIST_DIR}/terminal_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_encoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_choice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_kind_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_model.cpp
    LIBRARIES host test_support)

add_executable(terminal_run_tests
    ${PROJECT_SOURCE_DIR}/tests/tmux/terminal_runs_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tmux/terminal_faults_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tmux/terminal_environment_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tmux/terminal_panel_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tmux/tmux_pane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_model.cpp)
target_link_libraries(terminal_run_tests PRIVATE host runs test_support GTest::gtest_main
                      vga_warnings)
target_include_directories(terminal_run_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(terminal_run_tests PRIVATE PROGRAM_DIR="$<TARGET_FILE_DIR:starfield>")
add_dependencies(terminal_run_tests starfield plasma)
gtest_discover_tests(terminal_run_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS tmux TIMEOUT 120)
target_compile_definitions(terminal_screen_tests PRIVATE STARFIELD_PATH="$<TARGET_FILE:starfield>")
add_dependencies(terminal_screen_tests starfield)
