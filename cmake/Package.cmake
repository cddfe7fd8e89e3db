# What an installation carries besides the game: its licences and its changelog in
# share/doc/halvern-sports/, and the Debian package made by `cpack -G DEB` from a
# build configured with HALVERN_DEBIAN_PACKAGE=ON (scripts/package does it all).
include_guard(GLOBAL)

set(HALVERN_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/halvern-sports")
# copyright: the machine-readable statement of every licence (code MIT, the game's own
# art and sound CC BY 4.0, fonts their own), as Debian wants it.
install(FILES "${CMAKE_SOURCE_DIR}/COPYRIGHT" DESTINATION "${HALVERN_DOC_DIR}" RENAME copyright)
if(NOT HALVERN_DEBIAN_PACKAGE)
  # The copyright file holds the MIT text too; a Debian package carries no second copy.
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${HALVERN_DOC_DIR}")
endif()

# The changelog in Debian's form, from CHANGELOG.md, gzipped without a time stamp so
# the same sources give the same file.
set(changelog "${CMAKE_BINARY_DIR}/doc/changelog")
file(CONFIGURE OUTPUT "${changelog}" CONTENT "${HALVERN_DEBIAN_CHANGELOG}" @ONLY)
add_custom_command(OUTPUT "${changelog}.gz"
  COMMAND gzip -9nc "${changelog}" > "${changelog}.gz"
  DEPENDS "${changelog}"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(halvern_changelog ALL DEPENDS "${changelog}.gz")
install(FILES "${changelog}.gz" DESTINATION "${HALVERN_DOC_DIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvern-sports)
set(CPACK_PACKAGE_VENDOR "Halvern Sports developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${HALVERN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger arcade athletics in one endless attempt")
set(CPACK_PACKAGE_DESCRIPTION
"An athlete runs along a track laid part by part ahead of the camera and
takes on four disciplines in a row: running, hurdles, javelin throw and
long jump. Tap on the speed-up marks, tap before each hurdle, hold over the
run-up and let go in time, tap on the take-off mark. Every discipline comes
a little faster than the last, until the athlete falls.

Between attempts the game keeps the best times and distances, fills a
checkpoint line towards gold rush bonus runs full of coins, opens gifts over
time and dresses the athlete from a bag of wearable items. It plays in a
portrait window with the mouse as the finger, or headless for scripted runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HALVERN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Files dpkg must own as it installs them, with the directories they sit in.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
get_property(font_packages GLOBAL PROPERTY HALVERN_FONT_PACKAGES)
if(HALVERN_LINK_SYSTEM_FONTS AND font_packages)
  list(JOIN font_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
include(CPack)
