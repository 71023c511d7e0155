# The asset pipeline: wildhop_assetc turns the text sources in assets/ into the atlas and the
# sound files under ${CMAKE_BINARY_DIR}/assets, where the game finds them (WILDHOP_ASSET_DIR).

# Debian's libstb-dev ships the stb headers under /usr/include/stb and their code in libstb.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

file(GLOB WILDHOP_ASSETC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetc/*.cpp)
list(REMOVE_ITEM WILDHOP_ASSETC_SOURCES ${CMAKE_SOURCE_DIR}/tools/assetc/main.cpp)
add_library(wildhop_assetlib STATIC ${WILDHOP_ASSETC_SOURCES})
target_include_directories(wildhop_assetlib PUBLIC ${CMAKE_SOURCE_DIR}/tools/assetc)
target_compile_options(wildhop_assetlib PRIVATE ${WILDHOP_WARNINGS})
target_link_libraries(wildhop_assetlib PUBLIC nlohmann_json::nlohmann_json PkgConfig::STB)

add_executable(wildhop_assetc ${CMAKE_SOURCE_DIR}/tools/assetc/main.cpp)
target_compile_options(wildhop_assetc PRIVATE ${WILDHOP_WARNINGS})
target_link_libraries(wildhop_assetc PRIVATE wildhop_assetlib)

set(WILDHOP_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(GLOB WILDHOP_SPRITE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.sprite)
file(GLOB WILDHOP_SFX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.sfx)
file(GLOB WILDHOP_SONG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/music/*.song)

set(WILDHOP_ASSET_OUTPUTS
  ${WILDHOP_ASSET_OUT}/atlas.png ${WILDHOP_ASSET_OUT}/atlas.json ${WILDHOP_ASSET_OUT}/sounds.json)
foreach(source ${WILDHOP_SFX_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  list(APPEND WILDHOP_ASSET_OUTPUTS ${WILDHOP_ASSET_OUT}/sounds/${stem}.wav)
endforeach()
foreach(source ${WILDHOP_SONG_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  list(APPEND WILDHOP_ASSET_OUTPUTS ${WILDHOP_ASSET_OUT}/music/${stem}.wav)
endforeach()

add_custom_command(
  OUTPUT ${WILDHOP_ASSET_OUTPUTS}
  COMMAND wildhop_assetc ${CMAKE_SOURCE_DIR}/assets ${WILDHOP_ASSET_OUT}
  DEPENDS wildhop_assetc ${WILDHOP_SPRITE_SOURCES} ${WILDHOP_SFX_SOURCES} ${WILDHOP_SONG_SOURCES}
  COMMENT "Compiling assets into ${WILDHOP_ASSET_OUT}"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${WILDHOP_ASSET_OUTPUTS})

# The tests check the compiler's pieces directly, run the compiler itself, and read the build's
# own assets through the catalog.
target_link_libraries(wildhop_tests PRIVATE wildhop_assetlib)
target_compile_definitions(wildhop_tests PRIVATE WILDHOP_ASSETC="$<TARGET_FILE:wildhop_assetc>")
add_dependencies(wildhop_tests assets)
