# ft_add_subdirs(dir): add every direct subfolder of dir that has a CMakeLists.txt.
function(ft_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# ft_module(name SOURCES... DEPS... PUBLIC_DEPS...): a library of the engine or game.
# Modules are shared libraries: components register themselves from static
# initialisers, and a shared library is loaded whole, so none of them is dropped
# the way an unreferenced object file of a static archive would be.
function(ft_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} SHARED ${M_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# Executables keep every module they name, even one they call nothing of directly.
function(ft_link_whole target)
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# ft_test(name SOURCES... LIBS... [LABELS...]): a GoogleTest executable registered with ctest.
function(ft_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  ft_link_whole(${name} ${T_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    FT_CONTENT_DIR="${FT_CONTENT_DIR}" FT_GENERATED_DIR="${FT_GENERATED_DIR}"
    FT_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${T_LABELS}" DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
endfunction()

# ft_game_module(name ...): a module of the game itself; the program links every one.
function(ft_game_module name)
  ft_module(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY FT_GAME_LIBRARIES ${name})
endfunction()
