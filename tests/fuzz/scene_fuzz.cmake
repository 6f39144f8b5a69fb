# Fuzz targets of the scene-file reader and the particle .plist parser (included from CMakeLists.txt).
# The replay runners take the seeds and the shipped files, so CTest runs both bodies with any compiler.
add_executable(scene_fuzz_replay SceneFileFuzzer.cpp FuzzReplay.cpp)
target_link_libraries(scene_fuzz_replay PRIVATE easel_timeline)
add_test(NAME scene_fuzz_seeds
  COMMAND scene_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/seeds/scene ${CMAKE_BINARY_DIR}/assets)

add_executable(plist_fuzz_replay PlistFuzzer.cpp FuzzReplay.cpp)
target_link_libraries(plist_fuzz_replay PRIVATE easel_particles)
add_test(NAME plist_fuzz_seeds
  COMMAND plist_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/seeds/plist ${CMAKE_SOURCE_DIR}/assets/particles)

if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
  # The reader's and parser's own sources go into the fuzzers so that libFuzzer sees their coverage.
  function(chalkwick_module_sources target out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "^[^/].*\\.cpp$")
    list(TRANSFORM sources PREPEND ${folder}/)
    set(${out} ${sources} PARENT_SCOPE)
  endfunction()
  chalkwick_module_sources(easel_timeline timeline_sources)
  chalkwick_module_sources(easel_particles particle_sources)

  add_executable(scene_fuzzer SceneFileFuzzer.cpp ${timeline_sources} ${particle_sources})
  add_dependencies(scene_fuzzer easel_timeline)
  target_include_directories(scene_fuzzer PRIVATE ${CMAKE_BINARY_DIR}/engine/timeline/generated
    ${FLATBUFFERS_INCLUDE_DIR})
  target_link_libraries(scene_fuzzer PRIVATE easel_core PkgConfig::TINYXML2)

  add_executable(plist_fuzzer PlistFuzzer.cpp ${particle_sources})
  target_link_libraries(plist_fuzzer PRIVATE easel_core PkgConfig::TINYXML2)

  chalkwick_fuzzer(scene_fuzzer)
  chalkwick_fuzzer(plist_fuzzer)
endif()
