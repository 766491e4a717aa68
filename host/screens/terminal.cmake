# The terminal screen: part of the host library on every host.
target_sources(host PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/terminal_colour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_encoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_kind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_query.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_session.cpp)
