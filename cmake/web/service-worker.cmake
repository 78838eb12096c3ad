# cmake -DIN=web/sw.js -DOUT=<page>/sw.js -DVERSION=v -P service-worker.cmake: writes the page's
# service worker with every other file in the page's folder and its SHA-256, which the worker
# checks before it caches a file (a host or cache that still has a file of another build cannot
# slip it in). A digest of the list goes into the cache's name with the version, so that a
# rebuild which keeps the version but changes a file still reaches players as an update. OUT is
# touched only when its text changes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
get_filename_component(root "${OUT}" DIRECTORY)
get_filename_component(self "${OUT}" NAME)
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*")
list(SORT files)
set(listed "")
set(digests "")
foreach(file IN LISTS files)
  if(file STREQUAL self OR file MATCHES "(^|/)\\.")
    continue()
  endif()
  file(SHA256 "${root}/${file}" sha)
  string(APPEND digests "${file} ${sha}\n")
  string(APPEND listed "\n  ['./${file}', '${sha}'],")
endforeach()
if(listed STREQUAL "")
  message(FATAL_ERROR "service-worker.cmake: no files in ${root}")
endif()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 12 build)

file(READ "${IN}" text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
string(REPLACE "@BUILD@" "${build}" text "${text}")
string(REPLACE "@FILES@" "${listed}\n" text "${text}")
write_if_changed("${OUT}" "${text}")
