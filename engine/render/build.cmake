# The renderer draws with OpenGL 3.3 core through libepoxy and writes PNG files with stb.
if(NOT TARGET PkgConfig::STB)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE PkgConfig::EPOXY PkgConfig::STB)
# Simplified meshes for the far levels of detail come from meshoptimizer.
if(NOT TARGET meshoptimizer::meshoptimizer)
  find_package(meshoptimizer REQUIRED)
endif()
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE meshoptimizer::meshoptimizer)
