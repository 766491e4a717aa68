# What a system installs: record's completion and manual page against
# record itself (quick, with the other tests), and the Debian package built
# with the release preset and read back (label package: it builds the
# programs again, so it runs alone and can be left out with -LE package).
if(TARGET record)
    vga_test(installed_files_tests
        ${CMAKE_CURRENT_LIST_DIR}/completion_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/record_manual_test.cpp
        LIBRARIES test_support)
    target_compile_definitions(installed_files_tests PRIVATE
        RECORD_PROGRAM="$<TARGET_FILE:record>"
        RECORD_MANUAL="${PROJECT_SOURCE_DIR}/packaging/man/record.1.in"
        PROJECT_VERSION="${PROJECT_VERSION}"
        COMPLETE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/complete.sh"
        COMPLETION_FILE="${PROJECT_SOURCE_DIR}/packaging/bash-completion/record")
    add_dependencies(installed_files_tests record)
endif()

# One CTest test: the package is built once for all its checks.
add_executable(package_tests ${CMAKE_CURRENT_LIST_DIR}/package_test.cpp)
target_link_libraries(package_tests PRIVATE test_support GTest::gtest_main vga_warnings)
target_include_directories(package_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(package_tests PRIVATE
    BUILD_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/build_package.sh"
    PACKAGE_WORK_DIR="${CMAKE_CURRENT_BINARY_DIR}/package"
    PROJECT_VERSION="${PROJECT_VERSION}")
add_test(NAME package COMMAND package_tests)
set_tests_properties(package PROPERTIES
    LABELS package TIMEOUT 1200 RUN_SERIAL TRUE
    SKIP_REGULAR_EXPRESSION "package test skipped:")
