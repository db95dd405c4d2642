# SPDX-License-Identifier: MIT
# Desktop integration (entry, AppStream metadata, icons), the manual page and
# the Debian package built by CPack.

set(PELIKON_APP_ID hu.pelikon.szamologep)
set(PELIKON_DATA ${PROJECT_SOURCE_DIR}/data)
set(PELIKON_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${PELIKON_DATA}/${PELIKON_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELIKON_DATA}/${PELIKON_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES ${PELIKON_DATA}/icons/pelikon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${PELIKON_APP_ID}.png)
endforeach()
install(FILES ${PELIKON_DATA}/icons/pelikon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PELIKON_APP_ID}.svg)

# Debian wants these compressed, and reproducibly: no name or time stamp in
# the gzip header (-n).
set(PELIKON_GZ_DIR ${PROJECT_BINARY_DIR}/packaging)
set(PELIKON_GZ_FILES)
foreach(pair "changelog=changelog.Debian" "pelikon.1=pelikon.1")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${PELIKON_GZ_DIR}/${target}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PELIKON_PACKAGING}/${source} ${PELIKON_GZ_DIR}/${target}
    COMMAND gzip -9nf ${PELIKON_GZ_DIR}/${target}
    DEPENDS ${PELIKON_PACKAGING}/${source}
    VERBATIM)
  list(APPEND PELIKON_GZ_FILES ${PELIKON_GZ_DIR}/${target}.gz)
endforeach()
add_custom_target(pelikon_compressed_docs ALL DEPENDS ${PELIKON_GZ_FILES})

# A stripped install (as CPack makes) strips the program as Debian's own
# strip does, dropping the sections that name the compiler too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pelikon\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

install(FILES ${PELIKON_GZ_DIR}/pelikon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PELIKON_PACKAGING}/copyright ${PELIKON_GZ_DIR}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PELIKON_PACKAGING}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pelikon)

# ---------------------------------------------------------------- Debian package

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelikon)
set(CPACK_PACKAGE_VENDOR "A Pelikon fejlesztői")
set(CPACK_PACKAGE_CONTACT "A Pelikon fejlesztői <fejlesztok@pelikon.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME pelikon)
# A Debian revision: the package is not native, so its changelog is changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions fit their keys in Liberation Sans; a wider fallback cuts them.
# Qt's own texts (context menus, the error box's button) come in Hungarian
# from qtbase_hu, in qt6-translations-l10n.
# The keyboard maps' libraries and those of the exact arithmetic are loaded
# at run time, out of the shared library dependencies' sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation2, qt6-translations-l10n, libxkbcommon0, libxkbcommon-x11-0, libwayland-client0, libgmp10, libmpfr6")
# A Wayland session without X11 needs Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "simple desktop calculator with memory, in Hungarian
Pelikon is a small calculator window, titled Számológép, with the four
basic operations, square root, reciprocal, percentage, sign change and a
memory (MS, MR, MC, M+). Numbers are written with a decimal comma.
.
Its keys are pressed with the mouse; the digits can also be typed on the
main row of the keyboard. The user interface is in Hungarian.")

include(CPack)
