cmake_minimum_required(VERSION 3.25)
# Puts the page together: page.html with its style, the module (WebAssembly
# embedded) and the page's scripts written into it, each script in a tag of
# its own in the order given, so one file is the page.
# Usage: cmake -DSOURCE_DIR=... -DMODULE=... -DSCRIPTS=a.js,b.js,... -DPAGE=... -P assemble_page.cmake
file(READ ${SOURCE_DIR}/page.html html)
file(READ ${SOURCE_DIR}/page.css style)
file(READ ${MODULE} module)

function(require_no_closing_tag name text)
    string(FIND "${text}" "</script" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "${name} holds a closing script tag; it cannot be inlined")
    endif()
endfunction()

require_no_closing_tag(module "${module}")
string(REPLACE "," ";" scripts "${SCRIPTS}")
set(tags "")
foreach(script IN LISTS scripts)
    file(READ ${SOURCE_DIR}/${script} text)
    require_no_closing_tag(${script} "${text}")
    string(APPEND tags "<script>${text}</script>\n")
endforeach()

string(REPLACE "/*=STYLE=*/" "${style}" html "${html}")
string(REPLACE "/*=MODULE=*/" "${module}" html "${html}")
string(REPLACE "<!--=SCRIPTS=-->\n" "${tags}" html "${html}")

# Never a half-written page under the name asked for.
file(WRITE ${PAGE}.partial "${html}")
file(RENAME ${PAGE}.partial ${PAGE})
