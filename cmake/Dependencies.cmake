find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Xml Svg Test LinguistTools)
# Qt defines per-folder paths for every user of QTest, which would keep the tests from sharing a precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(GTest REQUIRED)
find_package(TIFF REQUIRED)
find_package(JPEG REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(OpenEXR REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)

# Imports a library that ships no CMake or pkg-config description.
function(velmora_import_library target library header)
    find_library(${library}_LIBRARY ${library} REQUIRED)
    find_path(${library}_INCLUDE_DIR ${header} PATH_SUFFIXES opencv4 REQUIRED)
    add_library(${target} UNKNOWN IMPORTED)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${${library}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${${library}_INCLUDE_DIR})
endfunction()

velmora_import_library(FreeImage::FreeImage freeimage FreeImage.h)
# The RAW decoder that FreeImage itself uses, driven directly where FreeImage would be slow.
velmora_import_library(LibRaw::LibRaw raw libraw/libraw.h)

# OpenCV's own CMake package insists on every module being installed.
foreach(module core imgproc features2d calib3d photo)
    velmora_import_library(OpenCV::${module} opencv_${module} opencv2/${module}.hpp)
endforeach()
