# Install rules and the Debian package. Everything goes below the prefix in the GNU folders, and
# corvane-host finds the module and the icon font library relative to its own file, so the same tree
# works under /usr, /usr/local, in a package or unpacked anywhere.

# The same folder modes whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(corvane_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvane-menu)
# The installed places as the manual page and the README name them.
set(CORVANE_MODULE_FULL_DIR ${CMAKE_INSTALL_PREFIX}/${CORVANE_MODULE_DIR})
set(CORVANE_DATA_FULL_DIR ${CMAKE_INSTALL_PREFIX}/${CORVANE_DATA_DIR})
set(CORVANE_DOC_FULL_DIR ${CMAKE_INSTALL_PREFIX}/${corvane_docdir})

install(TARGETS corvane-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A plug-in is loaded, never run: no execute bits.
install(TARGETS CorvaneMenu LIBRARY DESTINATION ${CORVANE_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
corvane_install_without_comment_section(${CMAKE_INSTALL_BINDIR}/corvane-host)
corvane_install_without_comment_section(${CORVANE_MODULE_DIR}/CorvaneMenu.uvtx)
# The Help button opens the PDF beside the module, named after it, so it stays there rather than in the
# documentation folder; a build without Chromium, or whose Chromium failed to print, has none.
install(FILES ${CMAKE_BINARY_DIR}/CorvaneMenu.pdf DESTINATION ${CORVANE_MODULE_DIR} OPTIONAL)

# Material Icons 3.0 from the source tree; Font Awesome comes from Debian's fonts-font-awesome. The
# font's licence is named in the package's copyright file, so its LICENSE stays behind.
set(material_icons ${PROJECT_SOURCE_DIR}/third_party/material-icons)
install(FILES ${material_icons}/MaterialIcons-Regular.ttf ${material_icons}/MaterialIcons-Regular.svg
    ${material_icons}/MaterialIcons-Regular.ijmap ${material_icons}/codepoints
    DESTINATION "${CORVANE_DATA_DIR}/fontlibrary/Material Icons")

# The manual page and the changelog, compressed without a name or time stamp so that the package is the
# same every time. The packaging lives in the source tree, so the package is a native one: its version
# is the project's, and its changelog, in Debian's format, is changelog.gz.
set(CORVANE_PACKAGE_MAINTAINER "Corvane Menu maintainers <maintainers@users.noreply.c-seed-e8b956eb.example>"
    CACHE STRING "The Debian package's maintainer")
configure_file(${PROJECT_SOURCE_DIR}/docs/corvane-host.1.in ${CMAKE_BINARY_DIR}/man/corvane-host.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.md.in ${CMAKE_BINARY_DIR}/packaging/README.md @ONLY)
foreach(compressed man/corvane-host.1 packaging/changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${compressed}.gz
        COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/${compressed}
        DEPENDS ${CMAKE_BINARY_DIR}/${compressed}
        COMMENT "Compressing ${compressed}"
        VERBATIM)
endforeach()
add_custom_target(corvane_compressed_docs ALL
    DEPENDS ${CMAKE_BINARY_DIR}/man/corvane-host.1.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/corvane-host.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/bash-completion/corvane-host
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.md ${PROJECT_SOURCE_DIR}/docs/menu-description.md
    ${PROJECT_SOURCE_DIR}/docs/project-file.md ${PROJECT_SOURCE_DIR}/packaging/copyright
    ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${corvane_docdir})
# Each finding lintian reports that is a deliberate choice, with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME corvane-menu)

# cpack -G DEB in the build folder writes corvane-menu_<version>_<arch>.deb there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane-menu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Corvane Menu")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CSS-only corner menu plug-in for a web-page designer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first and indents the lines; an empty line becomes the paragraph mark. Lines
# stay within 80 columns, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "CorvaneMenu.uvtx is a plug-in module for a desktop web-page designer:
a navigation menu fixed in one corner of the browser window, a triangle
toggle and a staircase of coloured items that slide in, made of markup and
a style sheet only.

corvane-host loads the module the way the page designer does and drives
one menu from the command line: markup, style sheet, project files, a
published page, the design-view drawing and the properties dialogs.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-font-awesome)
# The Help button opens the user guide with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# A build for another prefix has compiled in, and written into the README and the manual page, places
# that the package does not have: cpack refuses it instead of making a package that cannot work.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
    set(refusal ${CMAKE_BINARY_DIR}/packaging/refuse-package.cmake)
    file(WRITE ${refusal} "message(FATAL_ERROR \"The Debian package installs below ${CPACK_PACKAGING_INSTALL_PREFIX}, \"
        \"but this build is for ${CMAKE_INSTALL_PREFIX}: configure with -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} \"
        \"(./dev package does)\")\n")
    set(CPACK_PRE_BUILD_SCRIPTS ${refusal})
endif()
include(CPack)
