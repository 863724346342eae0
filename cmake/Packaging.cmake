# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Zumo like a desktop program, and a Debian package from the same
# rules:
#   bin/zumo                      the launcher (starts the program in its data folder)
#   libexec/zumo/zumo             the program itself, with its sound module and starter-profile.sh
#   share/zumo/                   pictures, sounds, jokes, help, manual, starter profile
#   share/applications/, share/metainfo/, share/icons/hicolor/ (data/desktop/)
#   share/man/, share/doc/zumo/   manual pages, copyright, changelog (Documents.cmake)
# Build with -DCMAKE_BUILD_TYPE=Release for installing and packaging.
# Whoever builds the package for others puts their own address here.
set(ZUMO_MAINTAINER "Zumo-Team <hilfe@zumo.example>" CACHE STRING
  "Maintainer of the Debian package, as: Name <mail address>")
set(ZUMO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zumo)
set(ZUMO_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/zumo)

# The programs that run from the data folder: the application and, once it
# exists, any helper program it starts (add its target name here).
set(ZUMO_INSTALL_PROGRAMS zumo zumo-hilfe)
foreach(program IN LISTS ZUMO_INSTALL_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${ZUMO_INSTALL_LIBEXECDIR})
  endif()
endforeach()
# The sound module the program loads from its own folder.
install(TARGETS zumo-sound LIBRARY DESTINATION ${ZUMO_INSTALL_LIBEXECDIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/starter-profile.sh ${CMAKE_SOURCE_DIR}/scripts/data-folder.sh
  DESTINATION ${ZUMO_INSTALL_LIBEXECDIR})

file(RELATIVE_PATH ZUMO_REL_DATA /${CMAKE_INSTALL_BINDIR} /${ZUMO_INSTALL_DATADIR})
file(RELATIVE_PATH ZUMO_REL_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${ZUMO_INSTALL_LIBEXECDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/zumo-launcher.sh.in ${CMAKE_BINARY_DIR}/zumo-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/zumo-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zumo)

# The data folder may hold other files too (a joke typed into a program run
# there); install only the files the build made, by the names it lists.
install(CODE "
  file(STRINGS \"${ZUMO_DATA_LIST}\" zumo_data_files)
  list(TRANSFORM zumo_data_files PREPEND \"${ZUMO_DATA_DIR}/\")
  file(INSTALL \${zumo_data_files} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ZUMO_INSTALL_DATADIR}\")
")
# The help's full-text search index, which the help viewer finds beside the
# collection.
install(DIRECTORY ${ZUMO_DATA_DIR}/.zumo DESTINATION ${ZUMO_INSTALL_DATADIR})

set(desktop ${CMAKE_SOURCE_DIR}/data/desktop)
install(FILES ${desktop}/${ZUMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${ZUMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(${CMAKE_CURRENT_LIST_DIR}/Documents.cmake)

# cpack -G DEB in the build folder makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zumo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zumo")
set(CPACK_PACKAGE_CONTACT "${ZUMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Einmaleins und Teilen üben, für Kinder")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/description)
# Debug information stays in the developer's build.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by the library scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
# The manual opens in the desktop's browser; ALSA plays the sounds where no
# PulseAudio server runs (loaded only then, so not found by the library scan);
# Qt's PostgreSQL driver reaches a class server (loaded only with one set up).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libasound2, libqt6sql6-psql")
# The clock and calculator programs the "=" menu looks for, in its order, as
# far as Debian has them (x11-apps holds xclock, oclock and xcalc).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "gnome-clocks | x11-apps, gnome-calculator | kcalc | mate-calc | galculator | qalculate-gtk | x11-apps")
include(CPack)
