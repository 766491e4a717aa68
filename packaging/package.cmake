# The Debian package (make package): what `cmake --install` installs, under
# /usr, its dependencies worked out from the programs by dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vga-demos)
set(CPACK_PACKAGE_VENDOR "VGA demos maintainers")
set(CPACK_PACKAGE_CONTACT "VGA demos maintainers <maintainers@vga-demos.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Only video needs it; pictures and GIFs are written by record itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis; the rest, as written, the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
classic VGA demonstrations on an emulated PC
Two classic full-screen VGA demonstrations, run on an emulated PC with a
VGA adapter, its video BIOS and a DOS console: starfield, 4400 stars that
sway and breathe on a damped sine wave, and plasma, a moving blue and red
plasma. Each shows in a window, in a terminal, or nowhere.

record runs either demo on a virtual clock and records its pictures as PNG,
an animated GIF or, through ffmpeg, a video; it can also record the X-ray
of each picture: the beam and the stores, the palette, the planes and the
adapter's registers.]])

# The version is stamped at build time (version/stamp_version.cmake); CPack
# reads it from there when it packages.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/cpack_project_config.cmake CONTENT [[
include("@CMAKE_CURRENT_BINARY_DIR@/package_version.cmake")
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project_config.cmake)

include(CPack)
