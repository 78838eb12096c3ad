# write_if_changed(PATH TEXT): writes TEXT to PATH only when PATH does not already hold it, so
# nothing downstream of a page file rebuilds for nothing.
function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
