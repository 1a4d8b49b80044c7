# `cpack -G DEB` in the build folder: the installed layout (program folder under /usr/lib/moqian,
# launchers, menu entry, icons) as one Debian package.
set(CPACK_PACKAGE_NAME moqian)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Moqian developers <moqian@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Artistic signature designer (墨签)")
set(CPACK_PACKAGE_DESCRIPTION "Type a name in Chinese or Latin letters, choose a style, a \
background, an ink colour and a size, and the name is drawn as a signature; save it as a picture, \
print it, or draw many at once with moqian-render, offline.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries are found by dpkg-shlibdeps; Qt's platform plugins (the window's X11 and
# Wayland) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
set(CPACK_GENERATOR DEB)
include(CPack)
