# Install rules: the program under bin/, its resources under share/dressup (found from the
# program's folder), the desktop entry, icons, AppStream metainfo, manual page and the documents a
# Debian package carries. Included after the targets exist; `dressup` is the only program installed,
# with its modules.
include(GNUInstallDirs)

set(DRESSUP_DIST_DIR "${PROJECT_SOURCE_DIR}/dist")
set(DRESSUP_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/${DRESSUP_PACKAGE_NAME}")

install(TARGETS dressup RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS dressup_audio_module dressup_http_module LIBRARY DESTINATION "${DRESSUP_MODULES_INSTALL_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/" DESTINATION "${DRESSUP_RESOURCES_INSTALL_DIR}")

# The build tree is laid out as a portable folder: resources beside the program.
add_custom_command(TARGET dressup POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E create_symlink "${PROJECT_SOURCE_DIR}/resources" "$<TARGET_FILE_DIR:dressup>/resources"
  VERBATIM)

configure_file("${DRESSUP_DIST_DIR}/app.desktop.in" "${CMAKE_BINARY_DIR}/dist/${DRESSUP_APP_ID}.desktop" @ONLY)
configure_file("${DRESSUP_DIST_DIR}/app.metainfo.xml.in" "${CMAKE_BINARY_DIR}/dist/${DRESSUP_APP_ID}.metainfo.xml" @ONLY)
configure_file("${DRESSUP_DIST_DIR}/dressup.6.in" "${CMAKE_BINARY_DIR}/dist/dressup.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/dist/${DRESSUP_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/dist/${DRESSUP_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/art/Icon/${DRESSUP_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size IN ITEMS 32 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/Icons/AppIcon_${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${DRESSUP_APP_ID}.png")
endforeach()

# Debian wants its documents compressed without a timestamp, so packages build reproducibly.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(dressup_gzip input output)
  add_custom_command(OUTPUT "${output}" COMMAND "${GZIP_PROGRAM}" -9 -n -c "${input}" > "${output}"
                     DEPENDS "${input}" VERBATIM)
endfunction()
dressup_gzip("${CMAKE_BINARY_DIR}/dist/dressup.6" "${CMAKE_BINARY_DIR}/dist/dressup.6.gz")
dressup_gzip("${DRESSUP_DIST_DIR}/changelog" "${CMAKE_BINARY_DIR}/dist/changelog.gz")
add_custom_target(dressup_documents ALL DEPENDS "${CMAKE_BINARY_DIR}/dist/dressup.6.gz" "${CMAKE_BINARY_DIR}/dist/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/dist/dressup.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_BINARY_DIR}/dist/changelog.gz" "${DRESSUP_DIST_DIR}/copyright" DESTINATION "${DRESSUP_DOC_DIR}")
