# A Debian package through CPack: `cpack -G DEB` in a build folder (a Release build for shipping).
set(CPACK_PACKAGE_NAME "${DRESSUP_PACKAGE_NAME}")
set(CPACK_PACKAGE_VENDOR "Tavira")
set(CPACK_PACKAGE_CONTACT "Tavira Games <games@tavira.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dress-up game for children")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "${DRESSUP_PACKAGE_NAME}_${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

# Debian keeps the "games" section for programs under /usr/games; this one lives in bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION "x11")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_PACKAGE_DESCRIPTION "${DRESSUP_PRODUCT_NAME}: pick a doll, try on dresses, tops, shoes,
hats, glasses and jewellery, change the background and save a picture
of the result. Some items are unlocked by watching a short video; the
game shows advertisements.")
# The libraries come from the program itself; the fonts its text is drawn with are files it opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-dejavu-core, fonts-droid-fallback, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
