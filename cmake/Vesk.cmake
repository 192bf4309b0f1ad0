# Shared build settings of the project.

if(VESK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VESK_FUZZ)
  # Everything is instrumented for the fuzzer's coverage; only the fuzz
  # targets link its driver (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VESK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# vesk_unity(TARGET): with VESK_UNITY_LIBS, the target's files compile a few
# to a unit, so the headers they share are read and compiled once a unit.
# The files of one target therefore give their file-local helpers distinct
# names (or a namespace of the file's own, as each object's rules have).
function(vesk_unity target)
  if(VESK_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VESK_UNITY_BATCH})
  endif()
endfunction()

function(vesk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  if(VESK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vesk_library(NAME DIR DEPS...): a library of every .cpp directly in DIR
# (a header-only interface library while DIR has none).
function(vesk_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    vesk_warnings(${name})
    vesk_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# vesk_program(NAME "LIBS" SOURCES...): a program of the sources that links
# the libraries LIBS (a list; empty: everything a tool may need, the game's
# rules, the one-thread driver and the game's pictures and sounds).
function(vesk_program name libs)
  add_executable(${name} ${ARGN})
  if(NOT libs)
    set(libs vesk_game vesk_driver vesk_assets)
  endif()
  target_link_libraries(${name} PRIVATE ${libs})
  vesk_warnings(${name})
endfunction()
