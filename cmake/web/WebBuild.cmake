# The browser build, configured with emcmake (Debian's emscripten). Everything it needs that is
# not our code comes from two places, both made by scripts/web.sh:
#   DEEPRUN_WEB_DEPS     the libraries built for WebAssembly by scripts/web-deps.sh;
#   DEEPRUN_HOST_ASSETS  the assets/ folder of a native build: the encrypted tables and the
#                        synthesised sounds, made by tools that run on the build machine.
# The page (web/) and the packed data go to DEEPRUN_WEB_OUT.
set(DEEPRUN_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps.sh)")
set(DEEPRUN_HOST_ASSETS "" CACHE PATH "assets/ of a native build (encrypted tables, sounds)")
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
include("${DEEPRUN_WEB_DEPS}/deeprun-web-deps.cmake")

# In the page's file system the packed assets are one folder.
set(DEEPRUN_SOURCE_ASSETS "/assets")
set(DEEPRUN_BUILD_ASSETS "/assets")

# The game catches exceptions; the coroutine header there is the experimental one.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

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
  set(page_files index.html page.js page.css)
  set(page_outputs)
  foreach(file IN LISTS page_files)
    set(out "${DEEPRUN_WEB_OUT}/${file}")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -DIN=${web}/${file} -DOUT=${out}
              -DVERSION=${DEEPRUN_WEB_VERSION} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Configure.cmake
      DEPENDS "${web}/${file}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Configure.cmake"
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
  add_custom_target(deeprun_web_page ALL DEPENDS ${page_outputs})
endfunction()
