# Installs the game the way Debian lays out its games, and packages it (cpack -G DEB, or
# scripts/package.sh):
#   <prefix>/games/deeprun                      the program
#   <prefix>/share/games/deeprun/               sprites, levels, table sources, encrypted tables,
#                                               generated sounds (the program looks here, beside
#                                               its own folder)
#   <prefix>/share/applications, metainfo, icons/hicolor, man/man6, doc/deeprun
# Icons are rendered at build time from the game's sprites with svgpreview (the game's own
# rasteriser); the man page, changelog and AppStream file take their version and date from
# packaging/changelog, whose top entry must match the project's version.

# The browser build is served, not installed; the icons need the sprite tool.
if(EMSCRIPTEN OR NOT TARGET deeprun OR NOT TARGET svgpreview)
  return()
endif()

set(DEEPRUN_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(DEEPRUN_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
set(DEEPRUN_APP_ID "com.deeprun.game")
set(DEEPRUN_PACKAGE_MAINTAINER
    "Deep Run maintainers <maintainers@users.noreply.c-seed-e8e21096.example>" CACHE STRING
    "Maintainer field of the Debian package")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(MAKE_DIRECTORY "${DEEPRUN_PACKAGING_OUT}")

# Version and date of the release from the changelog's top entry.
file(STRINGS "${DEEPRUN_PACKAGING_DIR}/changelog" _dr_changelog)
list(GET _dr_changelog 0 _dr_top)
if(NOT _dr_top MATCHES "^deeprun \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog: the first line must be 'deeprun (VERSION) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog starts at ${CMAKE_MATCH_1} but the project is "
                      "${PROJECT_VERSION}: add an entry for the new version")
endif()
foreach(_dr_line IN LISTS _dr_changelog)
  if(_dr_line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(_dr_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND _dr_months "${CMAKE_MATCH_2}" _dr_month)
    math(EXPR _dr_month "${_dr_month} + 1" OUTPUT_FORMAT DECIMAL)
    string(LENGTH "${_dr_month}" _dr_len)
    if(_dr_len EQUAL 1)
      set(_dr_month "0${_dr_month}")
    endif()
    set(_dr_day "${CMAKE_MATCH_1}")
    string(LENGTH "${_dr_day}" _dr_len)
    if(_dr_len EQUAL 1)
      set(_dr_day "0${_dr_day}")
    endif()
    set(DEEPRUN_RELEASE_DATE "${CMAKE_MATCH_3}-${_dr_month}-${_dr_day}")
    break()
  endif()
endforeach()
if(NOT DEEPRUN_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: the top entry has no ' -- NAME <MAIL>  DATE' line")
endif()

# Compressed as Debian wants them: gzip -9 without a name or time stamp.
find_program(DEEPRUN_GZIP gzip REQUIRED)
function(deeprun_gzip input output)
  execute_process(COMMAND "${DEEPRUN_GZIP}" -9nc INPUT_FILE "${input}" OUTPUT_FILE "${output}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${input} failed: ${result}")
  endif()
endfunction()
configure_file("${DEEPRUN_PACKAGING_DIR}/deeprun.6" "${DEEPRUN_PACKAGING_OUT}/deeprun.6" @ONLY)
deeprun_gzip("${DEEPRUN_PACKAGING_OUT}/deeprun.6" "${DEEPRUN_PACKAGING_OUT}/deeprun.6.gz")
deeprun_gzip("${DEEPRUN_PACKAGING_DIR}/changelog" "${DEEPRUN_PACKAGING_OUT}/changelog.gz")
configure_file("${DEEPRUN_PACKAGING_DIR}/${DEEPRUN_APP_ID}.metainfo.xml"
               "${DEEPRUN_PACKAGING_OUT}/${DEEPRUN_APP_ID}.metainfo.xml" @ONLY)

# Icons: a square composition of the sprites (packaging/icon.cmake), rasterised at each size.
set(DEEPRUN_ICON_SIZES 48 64 128 256 512)
set(DEEPRUN_ICON_SVG "${DEEPRUN_PACKAGING_OUT}/icons/scalable/deeprun.svg")
set(DEEPRUN_ICON_SPRITES scenery/bg_water.svg scenery/light_rays_0.svg run/bubble.svg
                         run/submarine1.svg)
list(TRANSFORM DEEPRUN_ICON_SPRITES PREPEND "${CMAKE_SOURCE_DIR}/assets/sprites/"
     OUTPUT_VARIABLE _dr_icon_inputs)
add_custom_command(
  OUTPUT "${DEEPRUN_ICON_SVG}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${DEEPRUN_PACKAGING_OUT}/icons/scalable"
  COMMAND ${CMAKE_COMMAND} -DSPRITES=${CMAKE_SOURCE_DIR}/assets/sprites
          -DOUTPUT=${DEEPRUN_ICON_SVG} -P ${DEEPRUN_PACKAGING_DIR}/icon.cmake
  DEPENDS "${DEEPRUN_PACKAGING_DIR}/icon.cmake" ${_dr_icon_inputs}
  COMMENT "Composing the application icon"
  VERBATIM)
set(DEEPRUN_ICON_FILES "${DEEPRUN_ICON_SVG}")
foreach(size IN LISTS DEEPRUN_ICON_SIZES)
  # The composition is 256 px square.
  math(EXPR _dr_scale "${size} * 10000 / 256")
  string(REGEX REPLACE "([0-9][0-9][0-9][0-9])$" ".\\1" _dr_scale "0000${_dr_scale}")
  set(png "${DEEPRUN_PACKAGING_OUT}/icons/${size}x${size}/deeprun.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${DEEPRUN_PACKAGING_OUT}/icons/${size}x${size}"
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
            $<TARGET_FILE:svgpreview> render "${DEEPRUN_ICON_SVG}" "${png}" --scale ${_dr_scale}
    DEPENDS "${DEEPRUN_ICON_SVG}" svgpreview
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND DEEPRUN_ICON_FILES "${png}")
  install(FILES "${png}" DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(deeprun_icons ALL DEPENDS ${DEEPRUN_ICON_FILES})

# The program and its data. The source audio folder holds only notes: the sounds are generated
# into the build's Sound folder. Notes (README.md) are for developers and stay out.
install(TARGETS deeprun RUNTIME DESTINATION games)
# As Debian's own games are linked and stripped: resolved at load time, read-only after it,
# and without the compilers' notes a stripped program keeps.
target_link_options(deeprun PRIVATE -Wl,-z,relro,-z,now)
if(CMAKE_OBJCOPY)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/deeprun\")
  endif()")
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION share/games/deeprun
        REGEX "/audio$" EXCLUDE
        REGEX "/README\\.md$" EXCLUDE)
install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION share/games/deeprun)

install(FILES "${DEEPRUN_PACKAGING_DIR}/${DEEPRUN_APP_ID}.desktop"
        DESTINATION share/applications)
install(FILES "${DEEPRUN_PACKAGING_OUT}/${DEEPRUN_APP_ID}.metainfo.xml"
        DESTINATION share/metainfo)
install(FILES "${DEEPRUN_ICON_SVG}" DESTINATION share/icons/hicolor/scalable/apps)
install(FILES "${DEEPRUN_PACKAGING_OUT}/deeprun.6.gz" DESTINATION share/man/man6)
install(FILES "${DEEPRUN_PACKAGING_DIR}/copyright" "${DEEPRUN_PACKAGING_OUT}/changelog.gz"
        DESTINATION share/doc/deeprun)
install(FILES "${DEEPRUN_PACKAGING_DIR}/lintian-overrides" DESTINATION share/lintian/overrides
        RENAME deeprun)

# The Debian package: deeprun_<version>_amd64.deb, library dependencies from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deeprun)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${DEEPRUN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless submarine run under the sea")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Climb and dive through seabed blocks full of mines and coins, shoot sharks
with bullets and rockets, raise your shield in time and see how far you get.
Finish missions for rewards and spend your coins in the shop on ammunition
and two more submarines. Plays with the keyboard, a gamepad or the mouse, in
English and Korean.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts need a font with Korean letters; fontconfig falls back to any sans face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-dejavu-core")
# The bulk is the generated music, which xz shrinks by only 5 % more than gzip at 15 times the
# time.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
