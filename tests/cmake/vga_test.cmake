# vga_test(NAME source... LIBRARIES lib... PROPERTIES property value...):
# one GoogleTest executable, its tests found by CTest, each with the given
# test properties (labels, timeouts, fixtures).
function(vga_test name)
    cmake_parse_arguments(ARG "" "" "LIBRARIES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} emulator GTest::gtest_main
                          vga_warnings)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(ARG_PROPERTIES)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ${ARG_PROPERTIES})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
    endif()
endfunction()
