# Prints SOURCE (an HTML file) to OUTPUT with headless Chromium. A Chromium that fails leaves a warning
# rather than a failed build; the help test then reports the missing document.
#   cmake -DCHROMIUM=... -DSOURCE=... -DOUTPUT=... -DPROFILE=... -P printguide.cmake
set(arguments --headless --disable-gpu --no-pdf-header-footer --hide-scrollbars --no-first-run
    --user-data-dir=${PROFILE} --print-to-pdf=${OUTPUT}.part)
# Chromium refuses to run its sandbox as root.
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(user STREQUAL "0")
    list(APPEND arguments --no-sandbox)
endif()

file(REMOVE ${OUTPUT}.part)
execute_process(COMMAND ${CHROMIUM} ${arguments} file://${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 180)
if(result EQUAL 0 AND EXISTS ${OUTPUT}.part)
    file(SIZE ${OUTPUT}.part size)
endif()
if(NOT result EQUAL 0 OR NOT size GREATER 1000)
    message(WARNING "Chromium could not print the user guide (${result}); CorvaneMenu.pdf is not built.\n${output}")
    file(REMOVE ${OUTPUT}.part)
    return()
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
