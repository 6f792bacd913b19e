# Shared compile settings and the helpers every folder uses to declare its targets.

add_library(qx_options INTERFACE)
target_compile_options(qx_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  # -Wnull-dereference is left out: GCC 12 reports false positives inside Asio at -O2.
  # Battles must replay bit for bit: no fused multiply-add, no fast math.
  -ffp-contract=off -fno-fast-math)
# Every library is built position-independent (the game is a shared
# library) and nothing interposes our own symbols: let optimised builds
# inline and call them directly (about 6 to 8 % of a battle's instructions).
target_compile_options(qx_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-fno-semantic-interposition>)
# The test platform's tools (the instant win button, the extra lives) exist in
# development builds only; release builds compile them out.
target_compile_definitions(qx_options INTERFACE $<$<CONFIG:Debug>:QX_TEST_PLATFORM_TOOLS=1>)
if(QX_WERROR)
  target_compile_options(qx_options INTERFACE -Werror)
endif()
if(QX_SANITIZE)
  target_compile_options(qx_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qx_options INTERFACE -fsanitize=address,undefined)
endif()
if(QX_FUZZ)
  target_compile_options(qx_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qx_options INTERFACE -fsanitize=address,undefined)
endif()

# Precompiled headers: the standard headers nearly every file includes, the
# test framework in the tests, and per target the project's own headers most
# of its files include (the PCH arguments below). Project headers are named
# <like/this.h>, found through the include path, so that the generated PCH
# source carries no absolute path and ccache serves it (and every file built
# on it) to each checkout alike. The fuzz preset builds without them, which
# keeps every file's own includes complete. A debug PCH weighs 60 to 180 MB
# and costs a compile of its own, so only targets of at least
# QX_PCH_MIN_SOURCES files have one. Debug builds only: GCC 12 at -O2 reports
# -Warray-bounds inside libstdc++'s string code when it comes from a PCH,
# which it keeps quiet in the same code read as a system header.
option(QX_PCH "Precompile the heavy shared headers" ON)
set(QX_PCH_MIN_SOURCES 25)
set(QX_PCH_STD <algorithm> <any> <array> <cstdint> <functional> <map> <memory> <optional> <set> <sstream>
    <string> <string_view> <unordered_map> <variant> <vector>)
function(qx_precompile name)
  get_target_property(sources ${name} SOURCES)
  list(LENGTH sources count)
  if(QX_PCH AND count GREATER_EQUAL QX_PCH_MIN_SOURCES AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_precompile_headers(${name} PRIVATE ${QX_PCH_STD} ${ARGN})
  endif()
endfunction()

# Unity builds: the files of the folders named compile in batches of
# QX_UNITY_BATCH, each batch one translation unit that includes them (the
# headers they share are read once a batch, not once a file: the battle's
# library took 40 % of the processor time). The batch files include the
# sources by their path from the checkout (<battle/scene/X.cpp>), so ccache
# serves them to every checkout alike. Files of one folder that batches must
# not share file-local names (two `namespace { void log(...) }` clash; two
# helpers of one name and other parameters would even overload silently), so
# each file gives its helpers names of its own, across the whole folder, since
# a new file shifts every later batch. The fuzz preset builds each library
# file alone (and no tests), which keeps every library file's own includes
# complete. A batch includes its members, so GCC takes a class of external
# linkage with a file-local member or base in them for one in a header
# (-Wsubobject-linkage): meaningless here.
option(QX_UNITY "Compile the folders that allow it in batches of files" ON)
set(QX_UNITY_BATCH 8)
# qx_unity(NAME FOLDERS <folder> ... [EXCEPT <regex>]): batches NAME's sources under each folder
# (relative to the checkout), but those whose path matches EXCEPT.
# A batch compiles to up to about 2.5 GB (the features tests under the
# sanitizers): a batched target's compiles share the Ninja pool qx_batches,
# one job per 3 GB of the machine's memory, so that a build at -j$(nproc)
# never has more batches at once than the memory holds.
cmake_host_system_information(RESULT QX_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR QX_BATCH_JOBS "${QX_MEMORY_MB} / 3072")
if(QX_BATCH_JOBS LESS 1)
  set(QX_BATCH_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS qx_batches=${QX_BATCH_JOBS})

function(qx_unity name)
  cmake_parse_arguments(ARG "" "EXCEPT" "FOLDERS" ${ARGN})
  if(NOT QX_UNITY)
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  get_target_property(source_dir ${name} SOURCE_DIR)
  set(index 0)
  foreach(folder ${ARG_FOLDERS})
    set(members)
    foreach(source ${sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
      if(path MATCHES "^${folder}/" AND NOT (ARG_EXCEPT AND path MATCHES "${ARG_EXCEPT}"))
        list(APPEND members ${path})
      endif()
    endforeach()
    list(SORT members)
    list(LENGTH members count)
    set(start 0)
    while(start LESS count)
      list(SUBLIST members ${start} ${QX_UNITY_BATCH} batch)
      set(content "")
      foreach(path ${batch})
        string(APPEND content "#include <${path}>\n")
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${path} PROPERTIES HEADER_FILE_ONLY ON)
      endforeach()
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}")
      target_sources(${name} PRIVATE ${batch_file})
      set_source_files_properties(${batch_file} PROPERTIES
        COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      math(EXPR index "${index} + 1")
      math(EXPR start "${start} + ${QX_UNITY_BATCH}")
    endwhile()
  endforeach()
  set_property(TARGET ${name} PROPERTY JOB_POOL_COMPILE qx_batches)
endfunction()

# qx_library(NAME DIR <folder> [DEPS ...] [PCH <header> ...])
# A static library of every .cpp below <folder> (a folder is one layer; see DESIGN.md).
function(qx_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC qx_options ${ARG_DEPS})
  qx_precompile(${name} ${ARG_PCH})
  set_property(GLOBAL APPEND PROPERTY QX_ALL_LIBS ${name})
endfunction()

# qx_test(NAME DIR <folder> DEPS ... [PCH <header> ...]): one GoogleTest executable per tested folder.
function(qx_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qx_options qx_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  qx_precompile(${name} <gtest/gtest.h> <gmock/gmock.h> ${ARG_PCH})
  # Parameterised cases carry their own names (tests/support/CaseName.h): CTest lists them as gtest does.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QX_SOURCE_DIR=${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()

# qx_bench(NAME SOURCES ... DEPS ...)
function(qx_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qx_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# qx_fuzzer(NAME SOURCES ... DEPS ...)
function(qx_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qx_options ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
