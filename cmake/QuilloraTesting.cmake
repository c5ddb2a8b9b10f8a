# quillora_add_gtests(<target> SOURCES ... LIBS ...)
#   One GoogleTest binary per subsystem; every TEST becomes a CTest test.
function(quillora_add_gtests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    QUILLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLORA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QUILLORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# quillora_add_qtests(SOURCES ... LIBS ...)
#   One Qt Test binary per source file, run offscreen against the fake platform.
function(quillora_add_qtests)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  foreach(src IN LISTS ARG_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
    target_compile_definitions(${name} PRIVATE
      QUILLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QUILLORA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      TIMEOUT 300)
  endforeach()
endfunction()
