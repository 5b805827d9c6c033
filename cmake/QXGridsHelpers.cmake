# Helpers shared by the library areas, tests and benchmarks.

set(QX_WARNINGS -Wall -Wextra)

# qx_add_area(<Name> SOURCES ... [DEPENDS <areas or Qt targets>...])
# One static library per subsystem, exported as QXGrids::<Name>. Headers live beside the
# sources and are installed under include/qxgrids/<folder>/.
function(qx_add_area name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(QXGrids::${name} ALIAS ${name})
  target_compile_options(${name} PRIVATE ${QX_WARNINGS})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
    $<INSTALL_INTERFACE:include>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${name})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER headers EXCLUDE REGEX "_p\\.h$")
  install(FILES ${headers} DESTINATION include/qxgrids/${folder})
  install(TARGETS ${name} EXPORT QXGridsTargets ARCHIVE DESTINATION lib)
  set_property(GLOBAL APPEND PROPERTY QX_AREAS ${name})
endfunction()

# qx_add_test(<area> SOURCES ... [LIBS ...] [HIGH_DPI])
# One GoogleTest binary per area; each test case is registered with CTest when ctest runs.
function(qx_add_test area)
  cmake_parse_arguments(ARG "HIGH_DPI" "" "SOURCES;LIBS" ${ARGN})
  set(target test_${area})
  add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_compile_options(${target} PRIVATE ${QX_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock Qt6::Widgets Qt6::Test)
  target_compile_definitions(${target} PRIVATE QX_LSAN_SUPPRESSIONS="${QX_LSAN_SUPPRESSIONS}")
  # Tests whose names hold "HighDpi" run on a screen of twice the pixel density. (A property
  # holds one environment entry here: discovery splits lists of them apart.)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "-*HighDpi*"
    PROPERTIES ENVIRONMENT "${QX_TEST_ENVIRONMENT}")
  if(ARG_HIGH_DPI)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "*HighDpi*"
      PROPERTIES ENVIRONMENT "QT_SCALE_FACTOR=2")
  endif()
endfunction()
