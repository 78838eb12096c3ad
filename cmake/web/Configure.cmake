# cmake -DIN=file -DOUT=file -DVERSION=v -P Configure.cmake: copies IN to OUT with @VERSION@
# replaced, touching OUT only when its text changes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
file(READ "${IN}" text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
write_if_changed("${OUT}" "${text}")
