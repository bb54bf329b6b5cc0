# One static library per layer folder; every .cpp below the folder belongs to it.
# DEPS are the layers to its left (public: its headers include theirs); LIBS are third-party
# libraries, linked privately so no layer above sees their headers.
function(swapsprint_layer name)
  cmake_parse_arguments(L "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_LIBS})
  else()
    # A layer with no sources yet still takes part in the link chain.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS} ${L_LIBS})
  endif()
endfunction()

# One test executable per layer, labelled with the layer so `ctest -L <layer>` runs it.
function(swapsprint_tests layer)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${layer} ${sources})
  target_link_libraries(test_${layer} PRIVATE ${layer} test_support GTest::gtest GTest::gmock)
  # Fixture files are found from the tests/ folder, wherever the suite runs.
  target_compile_definitions(test_${layer} PRIVATE SWAPSPRINT_FIXTURES="${PROJECT_SOURCE_DIR}/tests")
  gtest_discover_tests(test_${layer}
    PROPERTIES LABELS ${layer}
    DISCOVERY_TIMEOUT 60)
endfunction()

# One benchmark executable per layer: bench_<layer>.
function(swapsprint_bench layer)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${layer} ${sources})
  target_link_libraries(bench_${layer} PRIVATE ${layer} bench_support benchmark::benchmark)
endfunction()
