# The game for the browser (wasm, emscripten), the web-portal store's build. Included from the
# top-level file before any library is looked up, only when the toolchain is emscripten's.

# The libraries built for wasm by `scripts/install-deps --web`; "current" follows the newest build.
set(DRESSUP_WEB_PREFIX "$ENV{HOME}/.cache/dressup-web/current/prefix" CACHE PATH
    "The wasm libraries' prefix (include/, lib/, lib/pkgconfig/)")
if(NOT EXISTS "${DRESSUP_WEB_PREFIX}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "No wasm libraries under '${DRESSUP_WEB_PREFIX}': run scripts/install-deps --web "
                      "(or set DRESSUP_WEB_PREFIX)")
endif()
# Resolved at each configure, so a build keeps the prefix it was configured with when "current"
# moves on, until it is configured again; then what was found in the old one is looked up afresh.
get_filename_component(DRESSUP_WEB_PREFIX "${DRESSUP_WEB_PREFIX}" REALPATH)
if(NOT DRESSUP_WEB_PREFIX_FOUND STREQUAL DRESSUP_WEB_PREFIX)
  foreach(found IN ITEMS __pkg_config_checked_SDL2 __pkg_config_checked_TEXT __pkg_config_checked_PNG
                         ZLIB_LIBRARY_RELEASE ZLIB_LIBRARY_DEBUG ZLIB_INCLUDE_DIR nlohmann_json_DIR CLI11_DIR)
    unset(${found} CACHE)
  endforeach()
  get_cmake_property(cached CACHE_VARIABLES)
  list(FILTER cached INCLUDE REGEX "^pkgcfg_lib_")
  foreach(found IN LISTS cached)
    unset(${found} CACHE)
  endforeach()
endif()
set(DRESSUP_WEB_PREFIX_FOUND "${DRESSUP_WEB_PREFIX}" CACHE INTERNAL "The wasm prefix the libraries were found in")
list(APPEND CMAKE_FIND_ROOT_PATH "${DRESSUP_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${DRESSUP_WEB_PREFIX}")
# Only the wasm prefix's pkg-config files: never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${DRESSUP_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# What the program packs: the resource folder switched to the web store, and the fonts it draws
# with, subset to the shipped texts (scripts/web prepares both).
set(DRESSUP_WEB_RESOURCES "${PROJECT_SOURCE_DIR}/resources" CACHE PATH "The resource folder packed at /resources")
set(DRESSUP_WEB_FONTS "" CACHE PATH "The font folder packed at /usr/share/fonts (empty: none packed)")

set(DRESSUP_TARGET_STORE "STORE_YANDEX" CACHE STRING "" FORCE)
set(DRESSUP_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(DRESSUP_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(DRESSUP_FUZZ OFF CACHE BOOL "" FORCE)
set(DRESSUP_SANITIZE "" CACHE STRING "" FORCE)

# The browser's forms of the download and of reachability (platform/web) take these files' place.
set(DRESSUP_WEB_REPLACED_SOURCES
    platform/engine/services/WebRequest.cpp
    platform/engine/services/WebRequestService.cpp
    platform/engine/services/SystemReachability.cpp)

# The game throws and catches (bad files, routine faults): emscripten's default ignores throws.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand over to each other by symmetric transfer, a tail call: every browser the portal
# supports has wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# This clang finds the coroutine traits in std::experimental (platform/engine/core/Coroutine.h)
# and says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# dressup_web: the program, its data package and its loader script, written side by side.
function(dressup_web_program)
  add_executable(dressup_web composition/WebMain.cpp app/core/TargetStore.cpp)
  target_compile_definitions(dressup_web PRIVATE DRESSUP_PROGRAM_STORE=${DRESSUP_TARGET_STORE})
  target_link_libraries(dressup_web PRIVATE composition)
  set(packed "SHELL:--preload-file \"${DRESSUP_WEB_RESOURCES}@/resources\"")
  file(GLOB_RECURSE packed_files CONFIGURE_DEPENDS "${DRESSUP_WEB_RESOURCES}/*")
  if(DRESSUP_WEB_FONTS)
    list(APPEND packed "SHELL:--preload-file \"${DRESSUP_WEB_FONTS}@/usr/share/fonts\"")
    file(GLOB_RECURSE font_files CONFIGURE_DEPENDS "${DRESSUP_WEB_FONTS}/*")
    list(APPEND packed_files ${font_files})
  endif()
  # A changed, added or removed packed file packs the data again.
  set_property(TARGET dressup_web APPEND PROPERTY LINK_DEPENDS ${packed_files})
  # SDL2's audio for emscripten calls library functions this emscripten leaves out unless asked;
  # a file is the one spelling of the list that no shell or build tool on the way rewrites.
  set(library_functions "${CMAKE_BINARY_DIR}/web-library-functions.json")
  file(WRITE "${library_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(dressup_web PRIVATE
    ${packed}
    -sALLOW_MEMORY_GROWTH=1 -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}"
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_dressup_page_message"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,cwrap")
endfunction()
