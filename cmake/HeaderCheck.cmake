# Every header compiles on its own, the way a file that includes it first
# sees it: one generated source per header, built with everything else, so a
# header that nothing includes yet is still compiled.
file(GLOB_RECURSE loafline_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/lumora/*.h ${CMAKE_SOURCE_DIR}/game/*.h)

function(loafline_header_check name)
  set(sources)
  foreach(header ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
    # Twice: the include guard must hold as well.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Only whether it compiles counts: no optimiser, no debug information.
  target_compile_options(${name} PRIVATE -O0 -g0)
  target_link_libraries(${name} PRIVATE loafline_warnings nlohmann_json::nlohmann_json glm::glm Recast::Recast)
endfunction()

set(window_headers ${loafline_headers})
list(FILTER window_headers INCLUDE REGEX "^platform/backend/window/")
list(FILTER loafline_headers EXCLUDE REGEX "^platform/backend/window/")
loafline_header_check(loafline_header_check ${loafline_headers})
if(LOAFLINE_WINDOW)
  loafline_header_check(loafline_window_header_check ${window_headers})
  target_link_libraries(loafline_window_header_check PRIVATE loafline_imgui_backends GLEW::GLEW OpenGL::GL
    PkgConfig::SDL2 PkgConfig::IMGUI)
endif()
