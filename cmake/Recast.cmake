# Navigation meshes and agents. Debian's librecast-dev ships neither pkg-config
# nor CMake package files, so the headers and the three shared libraries are
# looked up here and wrapped in one imported target. Only platform/navigation
# (and the navigation benchmark, which measures the bare library beside it)
# links it.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(Recast::Recast INTERFACE IMPORTED)
target_include_directories(Recast::Recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Recast::Recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
