# "cpack -G DEB" in the build tree (scripts/package) makes vellix_<version>_<arch>.deb
# of what "cmake --install" puts under /usr.
set(CPACK_PACKAGE_NAME vellix)
set(CPACK_PACKAGE_VENDOR "The Vellix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for writing HTML pages by hand")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(VELLIX_PACKAGE_MAINTAINER "The Vellix maintainers <maintainers@users.noreply.c-seed-bafbb3ef.example>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELLIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description, below the summary; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vellix is a desktop editor for the source text of HTML pages. Menus,
hotkeys and small dialogs put markup around the selection or at the
cursor; any number of files stay open at once in a ring of documents.
It shows a page as a web page, runs external programs and REXX macros
on the file being edited, and comes with accelgen, which compiles
hotkey definitions of your own.")

# The libraries the programs link come from dpkg-shlibdeps (with them the page
# viewer's helper process, libqt6webenginecore6-bin); what they load at run
# time besides is listed here: the image plugin that draws the scalable icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
