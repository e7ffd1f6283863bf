# The Debian package of the program (cpack -G DEB, see scripts/velquard.sh
# package): what `cmake --install` puts under the prefix, plus the files a
# desktop and a Debian system expect of an installed program.

# Velquard has no public home page yet. Both values below are placeholders
# under the reserved .example domain: change them here, together, when it has
# one. The screenshot of the AppStream metainfo is looked for under the URL,
# and the AppStream ID is that domain reversed.
set(VELQUARD_PROJECT_URL "https://velquard.example"
    CACHE STRING "Home page of the program (placeholder until it has one)")
set(VELQUARD_APPSTREAM_ID "example.velquard.velquard"
    CACHE STRING "AppStream component ID, the home page's domain reversed")
# Who answers for the package: the address the repository's commits carry.
set(VELQUARD_MAINTAINER
    "Velquard maintainers <maintainers@users.noreply.c-seed-719c58f8.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_pkg_out ${PROJECT_BINARY_DIR}/packaging)

# The desktop's view of the program: its entry in the software centres, and
# the type of its game files (*.velquard), which its desktop entry passes to it.
configure_file(${_pkg}/velquard.metainfo.xml.in
               ${_pkg_out}/${VELQUARD_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${_pkg_out}/${VELQUARD_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_pkg}/velquard-mime.xml DESTINATION share/mime/packages RENAME velquard.xml)

# Documentation Debian asks of every package: the copyright file, the
# changelog and the manual page, the last two compressed as dpkg does
# (gzip -9, no name or time stamp in the header, so the same bytes each time).
install(FILES ${_pkg}/copyright DESTINATION share/doc/velquard)
find_program(VELQUARD_GZIP gzip REQUIRED)
foreach(_doc changelog velquard.1)
  add_custom_command(OUTPUT ${_pkg_out}/${_doc}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${_pkg}/${_doc} ${_pkg_out}/${_doc}
                     COMMAND ${VELQUARD_GZIP} -9nf ${_pkg_out}/${_doc}
                     DEPENDS ${_pkg}/${_doc} VERBATIM)
endforeach()
add_custom_target(velquard_docs ALL DEPENDS ${_pkg_out}/changelog.gz ${_pkg_out}/velquard.1.gz)
install(FILES ${_pkg_out}/changelog.gz DESTINATION share/doc/velquard)
install(FILES ${_pkg_out}/velquard.1.gz DESTINATION share/man/man1)

# The package: velquard_<version>_amd64.deb, installing into /usr, with its
# dependencies found by dpkg-shlibdeps from the program and its charts library.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its SQLite driver, which game files need, as a plugin at run
# time: dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELQUARD_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELQUARD_PROJECT_URL}")
# Not "games": Debian keeps the programs of that section in /usr/games, and
# Velquard goes beside a game rather than being one.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roulette spin tracker with statistics and a bankroll record")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A desktop companion for a player at a single-zero roulette table. Record
every spin with a click on the betting table (or type the number and press
Enter); Velquard keeps running statistics (tally charts, moves meters,
differences with their extremes, per-number hits, colour-history maps) and
a bankroll record (balances, money history, win/loss record), with a game
timer.")
include(CPack)
