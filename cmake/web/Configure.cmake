# cmake -DIN=file -DOUT=file -DVERSION=v -P Configure.cmake: copies IN to OUT with @VERSION@
# replaced, touching OUT only when its text changes (so nothing downstream rebuilds for nothing).
cmake_minimum_required(VERSION 3.25)
file(READ "${IN}" text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
