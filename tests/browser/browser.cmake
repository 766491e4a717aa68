# The web page in headless Chromium (label browser). The page is built first
# with the web preset; where emscripten, Chromium or Node is missing, every
# test says so and skips. They run alone: one of them measures real time.
add_test(NAME browser_page_build COMMAND ${CMAKE_CURRENT_LIST_DIR}/build_page.sh)
set_tests_properties(browser_page_build PROPERTIES
    LABELS browser FIXTURES_SETUP web_page SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE)

add_executable(browser_tests
    ${CMAKE_CURRENT_LIST_DIR}/browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browser_xray_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_run.cpp)
target_link_libraries(browser_tests PRIVATE runs console xray_capture test_support GTest::gmock GTest::gtest_main
                      vga_warnings)
target_include_directories(browser_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(browser_tests PRIVATE
    PAGE_PATH="${PROJECT_SOURCE_DIR}/build/web/demos.html"
    DRIVER_PATH="${CMAKE_CURRENT_LIST_DIR}/drive_page.mjs"
    OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
gtest_discover_tests(browser_tests DISCOVERY_TIMEOUT 30 PROPERTIES
    LABELS browser FIXTURES_REQUIRED web_page TIMEOUT 180 RUN_SERIAL TRUE)
