# Run at every build (cmake -P): works out the project's version and fills
# the files that carry it. Each output is rewritten only when its text
# changes, so a build after a commit remakes only what shows the version.
#
#   cmake -DINPUTS=stamp_inputs.cmake -P stamp_version.cmake
#
# INPUTS sets PROJECT_VERSION, SOURCE_DIR, GIT_EXECUTABLE (may be empty),
# TEMPLATES and OUTPUTS (lists of the same length), and EMULATED_PC_PART,
# the manual pages' shared part, which the demos' pages take in as
# @VGA_EMULATED_PC@.
#
# The version is PROJECT_VERSION, with `git describe` appended after a "+"
# when the sources are a git checkout of their own (its "-" made ".", so
# that it stays a Debian upstream version): 1.0.0+3f2a9c1.dirty.

include("${INPUTS}")
file(READ "${EMULATED_PC_PART}" VGA_EMULATED_PC)
string(STRIP "${VGA_EMULATED_PC}" VGA_EMULATED_PC)

set(VGA_VERSION "${PROJECT_VERSION}")
# The date of the version: the commit's when the sources are a checkout,
# else today's (or SOURCE_DATE_EPOCH's, for a reproducible build).
string(TIMESTAMP VGA_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VGA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top_level RESULT_VARIABLE not_a_checkout
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A source tree unpacked inside some other checkout is not one.
    if(NOT not_a_checkout)
        file(REAL_PATH "${top_level}" top_level)
        file(REAL_PATH "${SOURCE_DIR}" source_dir)
    endif()
    if(NOT not_a_checkout AND top_level STREQUAL source_dir)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --always --dirty
                        OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" log -1 --format=%cs
                        OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C
                                "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" log -1 --format=%cd
                                "--date=format:%a, %d %b %Y %H:%M:%S %z"
                        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(described MATCHES "^[A-Za-z0-9.-]+$")
            string(REPLACE "-" "." described "${described}")
            set(VGA_VERSION "${PROJECT_VERSION}+${described}")
        endif()
        if(commit_date MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
            set(VGA_DATE "${commit_date}")
            set(VGA_CHANGELOG_DATE "${commit_time}")
        endif()
    endif()
endif()

list(LENGTH TEMPLATES count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET TEMPLATES ${index} template)
    list(GET OUTPUTS ${index} output)
    configure_file("${template}" "${output}" @ONLY)
endforeach()
