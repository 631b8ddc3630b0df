# The window backend: SDL2 for the window and input, OpenGL 3.3 core through
# GLEW, Dear ImGui for the screen overlay, OpenAL Soft for the sound. Debian
# ships ImGui's SDL2 and OpenGL3 backends only as sources, so they are
# compiled here.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui stb)
find_package(GLEW REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
find_file(IMGUI_IMPL_SDL imgui_impl_sdl.cpp PATHS ${IMGUI_BACKENDS_DIR} NO_DEFAULT_PATH REQUIRED)
find_file(IMGUI_IMPL_OPENGL3 imgui_impl_opengl3.cpp PATHS ${IMGUI_BACKENDS_DIR} NO_DEFAULT_PATH REQUIRED)
add_library(loafline_imgui_backends OBJECT ${IMGUI_IMPL_SDL} ${IMGUI_IMPL_OPENGL3})
target_include_directories(loafline_imgui_backends PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(loafline_imgui_backends PUBLIC PkgConfig::SDL2 PkgConfig::IMGUI GLEW::GLEW OpenGL::GL)
# The OpenGL backend calls GL through GLEW, the loader the window already
# initialises, instead of compiling the loader ImGui ships in a header.
target_compile_definitions(loafline_imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
set_source_files_properties(${IMGUI_IMPL_OPENGL3} TARGET_DIRECTORY loafline_imgui_backends
  PROPERTIES COMPILE_OPTIONS "-include;GL/glew.h")

file(GLOB_RECURSE window_sources CONFIGURE_DEPENDS platform/backend/window/*.cpp)
add_library(loafline_window OBJECT ${window_sources})
target_include_directories(loafline_window PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(loafline_window PUBLIC loafline_platform
  PRIVATE loafline_imgui_backends GLEW::GLEW OpenGL::GL PkgConfig::SDL2 PkgConfig::IMGUI loafline_warnings)

pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
file(GLOB_RECURSE openal_sources CONFIGURE_DEPENDS platform/backend/openal/*.cpp)
add_library(loafline_openal OBJECT ${openal_sources})
target_include_directories(loafline_openal PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(loafline_openal PUBLIC loafline_platform PRIVATE PkgConfig::OPENAL loafline_warnings)
