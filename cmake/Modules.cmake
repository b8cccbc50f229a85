# Precompiled headers: the JSON library (in every file that reads content) and GoogleTest
# (in every test) are most of what a file compiles. Built once each and shared by every
# library and every test; -Winvalid-pch says so if a target's flags ever stop matching
# (every target compiles with -pthread, as several libraries' flags ask).
set(ft_pch_stub "${CMAKE_BINARY_DIR}/ft_pch_stub.cpp")
file(WRITE "${ft_pch_stub}" "")
add_library(ft_pch STATIC "${ft_pch_stub}")
target_precompile_headers(ft_pch PRIVATE <nlohmann/json.hpp> <functional> <map> <memory> <string> <vector>)
target_compile_options(ft_pch PRIVATE -pthread -Winvalid-pch)
if(FT_BUILD_TESTS)
  add_library(ft_test_pch STATIC "${ft_pch_stub}")
  target_precompile_headers(ft_test_pch PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <functional> <map> <memory> <string> <vector>)
  target_compile_options(ft_test_pch PRIVATE -pthread -Winvalid-pch)
  target_link_libraries(ft_test_pch PRIVATE GTest::gtest)
endif()

# ft_module(name SOURCES... DEPS... PUBLIC_DEPS...): a library of the engine or game.
# Modules are static libraries; what a program contains is said by the registration
# calls of engine/app/Modules.cpp and src/GameModules.cpp, not by what the linker keeps.
function(ft_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -pthread -Winvalid-pch)
  target_precompile_headers(${name} REUSE_FROM ft_pch)
endfunction()

# ft_test(name SOURCES... LIBS... [LABELS...]): a GoogleTest executable registered with ctest.
function(ft_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -pthread -Winvalid-pch)
  target_precompile_headers(${name} REUSE_FROM ft_test_pch)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  # Tests of game code start from a main that registers the game's types and the stand-ins
  # the game test scenes name (tests/support/CMakeLists.txt).
  if("game" IN_LIST T_LIBS)
    target_link_libraries(${name} PRIVATE ft_game_test_main GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    FT_CONTENT_DIR="${FT_CONTENT_DIR}" FT_GENERATED_DIR="${FT_GENERATED_DIR}"
    FT_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${T_LABELS}" DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
endfunction()

# ft_game_module(name SOURCES ... PUBLIC_DEPS ...): one subsystem of the game.
# The subsystems call each other both ways (the root and its services, the truck and
# the mechanisms that drive it), so they are built into one library, `game_subsystems`; each
# subsystem's name is an interface target that stands for it.
function(ft_game_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  set(abs)
  foreach(src ${M_SOURCES})
    get_filename_component(full "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND abs "${full}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY FT_GAME_SOURCES ${abs})
  foreach(dep ${M_PUBLIC_DEPS} ${M_DEPS})
    if(NOT dep MATCHES "^game")
      set_property(GLOBAL APPEND PROPERTY FT_GAME_DEPS ${dep})
    endif()
  endforeach()
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE game_subsystems)
endfunction()
