# Encrypts each table source assets/tables/<name>.json into <build>/assets/Table/<name>.txt with
# the cipher tool, so the game reads the same cipher as its save file. Rebuilt when a source,
# the tool or the cipher settings change.
if(NOT DEFINED DEEPRUN_BUILD_ASSETS)
  set(DEEPRUN_BUILD_ASSETS "${CMAKE_BINARY_DIR}/assets")
endif()

file(GLOB DEEPRUN_TABLE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/tables/*.json")
set(DEEPRUN_TABLE_OUTPUTS)
foreach(source IN LISTS DEEPRUN_TABLE_SOURCES)
  get_filename_component(name "${source}" NAME_WE)
  set(output "${DEEPRUN_BUILD_ASSETS}/Table/${name}.txt")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${DEEPRUN_BUILD_ASSETS}/Table"
    COMMAND deeprun-cipher encrypt "${source}" -o "${output}"
    DEPENDS "${source}" deeprun-cipher ${DEEPRUN_SETTINGS_HEADER}
    COMMENT "Encrypting table ${name}"
    VERBATIM)
  list(APPEND DEEPRUN_TABLE_OUTPUTS "${output}")
endforeach()
add_custom_target(deeprun_assets ALL DEPENDS ${DEEPRUN_TABLE_OUTPUTS})
