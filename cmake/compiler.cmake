set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
                    -fno-semantic-interposition -ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections LINKER:--as-needed)

# g++ 12 reports overlaps and overruns that are not there in inlined code of the standard library.
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  add_compile_options(-Wno-restrict)
  if(VARNHOLT_SANITIZERS)
    add_compile_options(-Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
  endif()
else()
  # Clang warns of what that library's own stable sort calls.
  add_compile_options(-Wno-deprecated-declarations)
endif()

if(VARNHOLT_SANITIZERS)
  add_compile_options(-fsanitize=${VARNHOLT_SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VARNHOLT_SANITIZERS})
  add_library(sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
  link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:sanitizer_options>>")
endif()
if(VARNHOLT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
