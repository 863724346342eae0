# Installing Zumo like a desktop program, and a Debian package from the same
# rules:
#   bin/zumo                      the launcher (starts the program in its data folder)
#   libexec/zumo/zumo             the program itself, with starter-profile.sh
#   share/zumo/                   pictures, sounds, jokes, help, manual, starter profile
#   share/applications/, share/metainfo/, share/icons/hicolor/
set(ZUMO_APP_ID org.zumo.Zumo)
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
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/starter-profile.sh DESTINATION ${ZUMO_INSTALL_LIBEXECDIR})

file(RELATIVE_PATH ZUMO_REL_DATA /${CMAKE_INSTALL_BINDIR} /${ZUMO_INSTALL_DATADIR})
file(RELATIVE_PATH ZUMO_REL_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${ZUMO_INSTALL_LIBEXECDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/zumo-launcher.sh.in ${CMAKE_BINARY_DIR}/zumo-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/zumo-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zumo)

# The data folder holds the build's own files too; install only the files the
# program opens, from its top level, as the build has made them.
install(CODE "
  file(GLOB zumo_data_files LIST_DIRECTORIES false
    \"${ZUMO_DATA_DIR}/*.bmp\" \"${ZUMO_DATA_DIR}/*.wav\" \"${ZUMO_DATA_DIR}/witz*.dat\"
    \"${ZUMO_DATA_DIR}/*.qhc\" \"${ZUMO_DATA_DIR}/*.qch\" \"${ZUMO_DATA_DIR}/*.html\"
    \"${ZUMO_DATA_DIR}/*.css\" \"${ZUMO_DATA_DIR}/zumo-starter.ini\")
  file(INSTALL \${zumo_data_files} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ZUMO_INSTALL_DATADIR}\")
")
# The help's full-text search index, which the help viewer finds beside the
# collection.
install(DIRECTORY ${ZUMO_DATA_DIR}/.zumo DESTINATION ${ZUMO_INSTALL_DATADIR})

set(desktop ${CMAKE_SOURCE_DIR}/data/desktop)
install(FILES ${desktop}/${ZUMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${ZUMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The program's icon is a drawing, so the desktop gets it as a scalable icon.
install(FILES ${CMAKE_SOURCE_DIR}/src/resources/images/icon1001.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZUMO_APP_ID}.svg)

# cpack -G DEB in the build folder makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zumo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zumo")
set(CPACK_PACKAGE_CONTACT "Zumo <zumo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Einmaleins und Teilen üben, für Kinder")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by the library scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
# The manual opens in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
