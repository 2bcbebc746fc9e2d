# The Debian package, `make package`: the installed tree under /usr, its Qt 6 libraries found by
# dpkg-shlibdeps, and the plugins and fonts the program loads at run time, which no library
# dependency names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME udderfall)
set(CPACK_PACKAGE_VENDOR "The Udderfall developers")
set(CPACK_PACKAGE_CONTACT ${UDDERFALL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based fantasy strategy game for four seats")
# the summary above comes first; CPack indents these lines as Debian's long description
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Udderfall is a small turn-based fantasy strategy game for four seats sharing
one computer, each played by a person or by the computer. Every seat owns a
hero and a base on a map under a fog of war. Heroes capture cows for milk,
the only resource, fight monsters, heroes and bases, gain levels and cast the
spells of their class, while their bases build and train units. When three
seats have lost both base and hero, the game ends with a score screen.
Its map editor, udderfall-editor, paints new maps and checks that they can
be played before they are saved.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# the window system's plugin and the font of every caption; Qt Charts is found in the charts'
# library, Qt SVG (libqt6svg6, which brings the plugin that draws the icon) in the SVG library
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# installed through DESTDIR under the prefix /usr, which the desktop entry and the manual page are
# filled in with as they install
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
