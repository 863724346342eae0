# SPDX-License-Identifier: GPL-3.0-or-later
# The documents an installed Zumo carries besides its data: the manual pages in
# English and German, the licence in Debian's machine-readable form, the
# changelog, and the notes that explain the package's remaining lintian
# findings. Manual pages and the changelog are installed compressed with
# gzip -9n (no name or time stamp inside), as Debian wants them.
set(zumo_documents)

# zumo_install_compressed(<source> <destination dir> <installed name>)
function(zumo_install_compressed source destination name)
  set(out_dir ${CMAKE_BINARY_DIR}/documents/${destination})
  set(out ${out_dir}/${name})
  get_filename_component(source_name ${source} NAME)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND gzip -9n -c ${source} > ${out}
    DEPENDS ${source}
    COMMENT "Compressing ${source_name}")
  install(FILES ${out} DESTINATION ${destination})
  set(zumo_documents ${zumo_documents} ${out} PARENT_SCOPE)
endfunction()

set(debian ${CMAKE_CURRENT_LIST_DIR}/debian)
zumo_install_compressed(${CMAKE_SOURCE_DIR}/data/man/zumo.6 ${CMAKE_INSTALL_MANDIR}/man6 zumo.6.gz)
zumo_install_compressed(${CMAKE_SOURCE_DIR}/data/man/zumo.de.6 ${CMAKE_INSTALL_MANDIR}/de/man6 zumo.6.gz)
# A package of its own making has one changelog, named as for a native package,
# signed by the package's maintainer.
configure_file(${debian}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
zumo_install_compressed(${CMAKE_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR} changelog.gz)
add_custom_target(zumo_documents ALL DEPENDS ${zumo_documents})

install(FILES ${debian}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ${PROJECT_NAME})
