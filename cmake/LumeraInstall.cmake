# Install rules of the reusable libraries (platform layer, base unit, scale, chart) and the CMake
# package another project finds with find_package(LumeraChart). Everything goes into the install
# component "dev", so a package of the program alone leaves it out.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LUMERA_DEV_COMPONENT dev)
# Headers keep their folder below this directory, so "chart/VEX_didazi.h" is written as in the
# tree.
set(LUMERA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/lumera)
set(LUMERA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/LumeraChart)

# Installs the static library of one folder, its headers, and adds it to the exported targets as
# LumeraChart::<export_name>.
function(lumera_install_library target folder export_name)
  # In the tree the include root is the source root; installed, it is the include directory.
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
               "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>"
               "$<INSTALL_INTERFACE:${LUMERA_INSTALL_INCLUDEDIR}>")
  target_compile_features(${target} INTERFACE cxx_std_20)
  set_property(TARGET ${target} PROPERTY EXPORT_NAME ${export_name})
  install(TARGETS ${target} EXPORT LumeraChartTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${LUMERA_DEV_COMPONENT})
  file(GLOB _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  install(FILES ${_headers} DESTINATION ${LUMERA_INSTALL_INCLUDEDIR}/${folder}
          COMPONENT ${LUMERA_DEV_COMPONENT})
endfunction()

# The package files: exported targets, configuration and version. Called once, after the last
# installed library.
function(lumera_install_package)
  if(LUMERA_SANITIZE)
    # Libraries built with the sanitizers need their run-time libraries in every program that
    # links them; the installed targets say so, so a consumer links without knowing.
    target_link_options(lumera_platform INTERFACE
                        "$<INSTALL_INTERFACE:-fsanitize=address,undefined>")
  endif()
  install(EXPORT LumeraChartTargets NAMESPACE LumeraChart:: DESTINATION ${LUMERA_INSTALL_CMAKEDIR}
          COMPONENT ${LUMERA_DEV_COMPONENT})
  configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/LumeraChartConfig.cmake.in
    ${PROJECT_BINARY_DIR}/cmake/LumeraChartConfig.cmake INSTALL_DESTINATION ${LUMERA_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/LumeraChartConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/cmake/LumeraChartConfig.cmake
                ${PROJECT_BINARY_DIR}/cmake/LumeraChartConfigVersion.cmake
          DESTINATION ${LUMERA_INSTALL_CMAKEDIR} COMPONENT ${LUMERA_DEV_COMPONENT})
endfunction()
