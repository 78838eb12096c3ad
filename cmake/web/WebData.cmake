# The page's data: what the game reads from its assets folder, in the form a download wants.
#   sprites, levels and plain tables  copied from assets/
#   Table/*.txt                       the native build's encrypted tables
#   Sound/*.ogg                       the native build's synthesised WAVs as Ogg Vorbis
#   Fonts/text-{regular,bold}.otf     Noto Sans CJK KR cut to the characters the game shows
set(DEEPRUN_WEB_OGG_QUALITY 2 CACHE STRING "oggenc quality of the page's sounds (-1 to 10)")

function(deeprun_web_data out_dir out_stamp)
  set(stage "${CMAKE_BINARY_DIR}/web-data")
  set(outputs)

  file(GLOB_RECURSE source_assets CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/assets/sprites/*" "${CMAKE_SOURCE_DIR}/assets/levels/*"
       "${CMAKE_SOURCE_DIR}/assets/tables/*.json")
  foreach(source IN LISTS source_assets)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/assets" "${source}")
    set(out "${stage}/${rel}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${out}"
      DEPENDS "${source}" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()

  file(GLOB tables CONFIGURE_DEPENDS "${DEEPRUN_HOST_ASSETS}/Table/*.txt")
  foreach(table IN LISTS tables)
    get_filename_component(name "${table}" NAME)
    set(out "${stage}/Table/${name}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${table}" "${out}"
      DEPENDS "${table}" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()

  file(GLOB sounds CONFIGURE_DEPENDS "${DEEPRUN_HOST_ASSETS}/Sound/*.wav")
  foreach(sound IN LISTS sounds)
    get_filename_component(name "${sound}" NAME_WE)
    set(out "${stage}/Sound/${name}.ogg")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}/Sound"
      COMMAND ${DEEPRUN_OGGENC} --quiet -q ${DEEPRUN_WEB_OGG_QUALITY} -o "${out}" "${sound}"
      DEPENDS "${sound}"
      COMMENT "Ogg Vorbis ${name}"
      VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()

  file(GLOB table_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/tables/*.json")
  file(GLOB_RECURSE code_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
  set(chars "${CMAKE_BINARY_DIR}/web-font-chars.txt")
  set(chars_script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/font-chars.py")
  add_custom_command(OUTPUT "${chars}"
    COMMAND ${DEEPRUN_PYTHON3} "${chars_script}" "${chars}" ${table_sources} -- ${code_sources}
    DEPENDS "${chars_script}" ${table_sources} ${code_sources}
    COMMENT "Characters of the page's font"
    VERBATIM)
  foreach(weight Regular Bold)
    string(TOLOWER "${weight}" lower)
    set(out "${stage}/Fonts/text-${lower}.otf")
    # Face 1 of the collection is the Korean one.
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}/Fonts"
      COMMAND ${DEEPRUN_PYTHON3} -m fontTools.subset
              "${DEEPRUN_CJK_FONT_DIR}/NotoSansCJK-${weight}.ttc" --font-number=1
              "--text-file=${chars}" "--output-file=${out}" --layout-features=kern,liga
              --no-hinting --desubroutinize --name-IDs=0,1,2,3,4,5,6,13,14 --name-languages=*
      DEPENDS "${chars}" "${DEEPRUN_CJK_FONT_DIR}/NotoSansCJK-${weight}.ttc"
      COMMENT "Font subset ${weight}"
      VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()

  set(stamp "${CMAKE_BINARY_DIR}/web-data.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${outputs}
    VERBATIM)
  add_custom_target(deeprun_web_data DEPENDS "${stamp}")
  set(${out_dir} "${stage}" PARENT_SCOPE)
  set(${out_stamp} "${stamp}" PARENT_SCOPE)
endfunction()
