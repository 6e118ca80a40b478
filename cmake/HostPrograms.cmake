# The programs that run while the project builds, to draw its pictures and write its profiles, are never built with a
# sanitizer: inside the libraries that are not instrumented it reports what it cannot see the reason of, and stops the
# build. A sanitized build takes them from an optimised build of its own beside it, <build folder>-host, which builds
# only them and the decoding helper they start, with the default compiler. Beside the optimised build it compiles the
# same files in the same way, so the compiler cache has them.
set(VELMORA_HOST_DIR "")
if(NOT VELMORA_SANITIZE)
    return()
endif()

set(VELMORA_HOST_DIR ${PROJECT_BINARY_DIR}-host)
set(_velmora_host_programs art/materials/art_materials art/collage/art_collage art/frame_icons/art_frame_icons
    art/skin/art_skin tools/make_icc_profiles)
list(TRANSFORM _velmora_host_programs PREPEND ${VELMORA_HOST_DIR}/ OUTPUT_VARIABLE _velmora_host_files)
list(TRANSFORM _velmora_host_programs REPLACE ".*/" "" OUTPUT_VARIABLE _velmora_host_targets)

include(ExternalProject)
ExternalProject_Add(host_programs
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${VELMORA_HOST_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVELMORA_SANITIZE= -DVELMORA_FUZZ=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${VELMORA_HOST_DIR} --target ${_velmora_host_targets} velmora-decoder
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_velmora_host_files}
    INSTALL_COMMAND ""
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_OUTPUT_ON_FAILURE ON)

# velmora_host_program(NAME)
#
# In a sanitized build, makes NAME stand for the program of that name in the host build, in place of add_executable.
function(velmora_host_program name)
    list(FILTER _velmora_host_files INCLUDE REGEX "/${name}$")
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${_velmora_host_files})
    add_dependencies(${name} host_programs)
endfunction()
