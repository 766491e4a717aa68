cmake_minimum_required(VERSION 3.25)
# Puts the page together: page.html with its style, the module (WebAssembly
# embedded) and the page's scripts written into it, so one file is the page.
# Usage: cmake -DSOURCE_DIR=... -DMODULE=... -DPAGE=... -P assemble_page.cmake
file(READ ${SOURCE_DIR}/page.html html)
file(READ ${SOURCE_DIR}/page.css style)
file(READ ${MODULE} module)
file(READ ${SOURCE_DIR}/code_page_437.js code_page)
file(READ ${SOURCE_DIR}/page.js script)
file(READ ${SOURCE_DIR}/page_panel.js panel)

foreach(part module code_page script panel)
    string(FIND "${${part}}" "</script" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "${part} holds a closing script tag; it cannot be inlined")
    endif()
endforeach()

string(REPLACE "/*=STYLE=*/" "${style}" html "${html}")
string(REPLACE "/*=MODULE=*/" "${module}" html "${html}")
string(REPLACE "/*=CODE_PAGE=*/" "${code_page}" html "${html}")
string(REPLACE "/*=SCRIPT=*/" "${script}" html "${html}")
string(REPLACE "/*=PANEL=*/" "${panel}" html "${html}")

# Never a half-written page under the name asked for.
file(WRITE ${PAGE}.partial "${html}")
file(RENAME ${PAGE}.partial ${PAGE})
