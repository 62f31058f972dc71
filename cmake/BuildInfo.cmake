# What the program knows of its own build: its version (from project(VERSION), the one place it is
# set), its product name and where its resources sit relative to it once installed.
include(GNUInstallDirs)

set(DRESSUP_PRODUCT_NAME "Orbel Dress Up")
set(DRESSUP_APP_ID "com.tavira.orbel")
set(DRESSUP_PACKAGE_NAME "orbel-dressup")
# Installed resources: <prefix>/share/dressup, found from the program's own folder so that an
# installed tree works wherever it is moved.
set(DRESSUP_RESOURCES_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/dressup")
file(RELATIVE_PATH DRESSUP_RESOURCES_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${DRESSUP_RESOURCES_INSTALL_DIR}")

# The program's loadable modules (sound, web requests): <prefix>/lib/dressup, found the same way.
set(DRESSUP_MODULES_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/dressup")
file(RELATIVE_PATH DRESSUP_MODULES_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${DRESSUP_MODULES_INSTALL_DIR}")

configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in" "${CMAKE_BINARY_DIR}/include/generated/BuildInfo.h" @ONLY)
add_library(build_info INTERFACE)
target_include_directories(build_info INTERFACE "${CMAKE_BINARY_DIR}/include")
