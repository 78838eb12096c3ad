# The browser build, configured with emcmake (Debian's emscripten). Everything it needs that is
# not our code comes from two places, both made by scripts/web.sh:
#   DEEPRUN_WEB_DEPS     the libraries built for WebAssembly by scripts/web-deps.sh;
#   DEEPRUN_HOST_ASSETS  the assets/ folder of a native build: the encrypted tables and the
#                        synthesised sounds, made by tools that run on the build machine;
#   DEEPRUN_HOST_SVGPREVIEW  that build's svgpreview, the game's own SVG rasteriser, which draws
#                        the app's icons.
# The page (web/) and the packed data go to DEEPRUN_WEB_OUT.
set(DEEPRUN_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps.sh)")
set(DEEPRUN_HOST_ASSETS "" CACHE PATH "assets/ of a native build (encrypted tables, sounds)")
set(DEEPRUN_HOST_SVGPREVIEW "" CACHE FILEPATH "svgpreview of a native build (draws the icons)")
set(DEEPRUN_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the finished page")
set(DEEPRUN_WEB_VERSION "${PROJECT_VERSION}" CACHE STRING "Version the page and its caches show")

if(NOT EXISTS "${DEEPRUN_WEB_DEPS}/deeprun-web-deps.cmake")
  message(FATAL_ERROR "DEEPRUN_WEB_DEPS must name the prefix made by scripts/web-deps.sh "
                      "(no deeprun-web-deps.cmake in '${DEEPRUN_WEB_DEPS}')")
endif()
if(NOT IS_DIRECTORY "${DEEPRUN_HOST_ASSETS}/Table" OR NOT IS_DIRECTORY "${DEEPRUN_HOST_ASSETS}/Sound")
  message(FATAL_ERROR "DEEPRUN_HOST_ASSETS must name a native build's assets folder with "
                      "Table/ and Sound/ (got '${DEEPRUN_HOST_ASSETS}')")
endif()
if(NOT EXISTS "${DEEPRUN_HOST_SVGPREVIEW}")
  message(FATAL_ERROR "DEEPRUN_HOST_SVGPREVIEW must name a native build's svgpreview "
                      "(got '${DEEPRUN_HOST_SVGPREVIEW}')")
endif()
include("${DEEPRUN_WEB_DEPS}/deeprun-web-deps.cmake")

# In the page's file system the packed assets are one folder.
set(DEEPRUN_SOURCE_ASSETS "/assets")
set(DEEPRUN_BUILD_ASSETS "/assets")

# The game catches exceptions; the coroutine header there is the experimental one.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

find_program(DEEPRUN_OGGENC oggenc REQUIRED)
# Debian's interpreter, which has Debian's fonttools (a python3 earlier on PATH may not).
find_program(DEEPRUN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(DEEPRUN_CJK_FONT_DIR "/usr/share/fonts/opentype/noto" CACHE PATH "Noto Sans CJK fonts")

include(${CMAKE_CURRENT_LIST_DIR}/WebData.cmake)

# The program as deeprun.js + deeprun.wasm + deeprun.data, and the page around it.
function(deeprun_web_page target)
  deeprun_web_data(data_dir data_stamp)
  set(web "${CMAKE_SOURCE_DIR}/web")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME deeprun SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY "${DEEPRUN_WEB_OUT}"
                        LINK_DEPENDS "${data_stamp};${web}/module-pre.js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=_main,_deeprun_report_now,_deeprun_set_focused,_deeprun_control_rect
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,HEAP8
    -lidbfs.js
    "SHELL:--pre-js ${web}/module-pre.js"
    "SHELL:--preload-file ${data_dir}@/assets")
  add_dependencies(${target} deeprun_web_data)

  # The page's own files, with the version written in.
  set(page_files index.html page.js page.css manifest.webmanifest manifest-kr.webmanifest)
  set(page_outputs)
  foreach(file IN LISTS page_files)
    set(out "${DEEPRUN_WEB_OUT}/${file}")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -DIN=${web}/${file} -DOUT=${out}
              -DVERSION=${DEEPRUN_WEB_VERSION} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Configure.cmake
      DEPENDS "${web}/${file}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Configure.cmake"
              "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WriteIfChanged.cmake"
      COMMENT "Page file ${file}"
      VERBATIM)
    list(APPEND page_outputs "${out}")
  endforeach()
  # The page's icon is the player's submarine.
  set(icon "${DEEPRUN_WEB_OUT}/icon.svg")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            "${CMAKE_SOURCE_DIR}/assets/sprites/run/submarine1.svg" "${icon}"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/sprites/run/submarine1.svg" VERBATIM)
  list(APPEND page_outputs "${icon}")
  deeprun_web_app_icons(icon_outputs)
  list(APPEND page_outputs ${icon_outputs})
  add_custom_target(deeprun_web_page ALL DEPENDS ${page_outputs})

  # Last, as it lists every other file of the page: the service worker. It always runs (a glob
  # and a digest of a few MB) and writes only when something changed.
  add_custom_target(deeprun_web_worker ALL
    COMMAND ${CMAKE_COMMAND} -DIN=${web}/sw.js -DOUT=${DEEPRUN_WEB_OUT}/sw.js
            -DVERSION=${DEEPRUN_WEB_VERSION}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/service-worker.cmake
    COMMENT "Service worker"
    VERBATIM)
  add_dependencies(deeprun_web_worker ${target} deeprun_web_page)
endfunction()

# The installed app's icons, drawn by the game's own rasteriser: the desktop icon's composition
# (packaging/icon.cmake, a rounded square) for browsers that show the icon as it is, and a
# full-bleed one for launchers that mask it to their own shape and for iOS's home screen.
function(deeprun_web_app_icons out_files)
  set(stage "${CMAKE_BINARY_DIR}/web-icons")
  set(sprites "${CMAKE_SOURCE_DIR}/assets/sprites")
  set(inputs scenery/bg_water.svg scenery/light_rays_0.svg run/bubble.svg run/submarine1.svg)
  list(TRANSFORM inputs PREPEND "${sprites}/")
  set(script "${CMAKE_SOURCE_DIR}/packaging/icon.cmake")
  foreach(kind plain maskable)
    add_custom_command(OUTPUT "${stage}/${kind}.svg"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}"
      COMMAND ${CMAKE_COMMAND} -DSPRITES=${sprites} -DOUTPUT=${stage}/${kind}.svg -DSHAPE=${kind}
              -P ${script}
      DEPENDS "${script}" ${inputs}
      COMMENT "Composing the ${kind} app icon"
      VERBATIM)
  endforeach()
  # name, composition, size; both compositions are 256 px square.
  set(icons icon-192 plain 192 icon-512 plain 512 icon-maskable-512 maskable 512
            apple-touch-icon maskable 180)
  set(outputs)
  while(icons)
    list(POP_FRONT icons name kind size)
    math(EXPR scale "${size} * 1000000 / 256")
    string(REGEX REPLACE "([0-9][0-9][0-9][0-9][0-9][0-9])$" ".\\1" scale "000000${scale}")
    set(png "${DEEPRUN_WEB_OUT}/${name}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
              "${DEEPRUN_HOST_SVGPREVIEW}" render "${stage}/${kind}.svg" "${png}" --scale ${scale}
      DEPENDS "${stage}/${kind}.svg" "${DEEPRUN_HOST_SVGPREVIEW}"
      COMMENT "App icon ${name}.png"
      VERBATIM)
    list(APPEND outputs "${png}")
  endwhile()
  set(${out_files} ${outputs} PARENT_SCOPE)
endfunction()
