# The kinds of target in this project. Each function takes a name, then SOURCES and LIBS.

set(VARNHOLT_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)

# Builds everything that ships.
add_custom_target(stage ALL)

# Puts a target into the package, where it finds the platform layer beside itself.
function(varnholt_ship name)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VARNHOLT_PACKAGE_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${VARNHOLT_PACKAGE_DIR}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH $ORIGIN)
  add_dependencies(stage ${name})
endfunction()

# Code that is linked into libraries and also tested on its own.
function(varnholt_core name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_LIBS})
endfunction()

# A library that is loaded at run time as NAME.DLL. It exports its start-up and exit calls and EXPORTS, and
# nothing else: that is also what lets it be unloaded. A FIXTURE serves the tests and does not ship.
function(varnholt_library name)
  cmake_parse_arguments(arg "FIXTURE" "" "SOURCES;LIBS;EXPORTS" ${ARGN})
  set(exports LibMain WEP ${arg_EXPORTS})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
  file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${exports}; local: *; };\n")
  list(TRANSFORM exports PREPEND LINKER:--require-defined=)

  add_library(${name} MODULE ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX .DLL LINK_DEPENDS ${script})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_link_options(${name} PRIVATE LINKER:--version-script=${script} ${exports})
  if(NOT VARNHOLT_FUZZ)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  if(arg_FIXTURE)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fixtures)
  else()
    varnholt_ship(${name})
  endif()
endfunction()

# A program of the package.
function(varnholt_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  varnholt_ship(${name})
endfunction()

# A GoogleTest program. LOADS names the libraries and programs that it needs at run time.
function(varnholt_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;LOADS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE -O0)
  target_link_libraries(${name} PRIVATE ${arg_LIBS} test_main)
  add_dependencies(${name} package_files ${arg_LOADS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# A fuzz target, NAME_fuzzer. Outside the fuzz preset it is a test that replays fuzz/inputs/NAME/.
function(varnholt_fuzzer name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_fuzzer ${arg_SOURCES})
  target_link_libraries(${name}_fuzzer PRIVATE ${arg_LIBS})
  set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
  if(VARNHOLT_FUZZ)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name}_fuzzer PRIVATE fuzz_replay)
    add_test(NAME Replay.${name} COMMAND ${name}_fuzzer ${PROJECT_SOURCE_DIR}/fuzz/inputs/${name})
  endif()
endfunction()

# A Google Benchmark program, NAME_bench, with LOADS as for a test.
function(varnholt_benchmark name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;LOADS" ${ARGN})
  add_executable(${name}_bench ${arg_SOURCES})
  target_link_libraries(${name}_bench PRIVATE ${arg_LIBS} bench_main)
  set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
  add_dependencies(${name}_bench package_files ${arg_LOADS})
endfunction()

# Adds every directory below the current one that has a CMakeLists.txt.
function(varnholt_add_subdirectories)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH directory)
    add_subdirectory(${directory})
  endforeach()
endfunction()
