# The built program is the relocatable folder app/{bin,Resources,config}.
set(VELMORA_APP_DIR ${PROJECT_BINARY_DIR}/app)
set(VELMORA_RESOURCES_DIR ${VELMORA_APP_DIR}/Resources)
file(MAKE_DIRECTORY ${VELMORA_RESOURCES_DIR} ${VELMORA_APP_DIR}/config)

# With these links "../Resources" and "../bin" also hold for the executables in tests/, tools/ and bench/.
file(CREATE_LINK app/Resources ${PROJECT_BINARY_DIR}/Resources SYMBOLIC)
file(CREATE_LINK app/config ${PROJECT_BINARY_DIR}/config SYMBOLIC)
file(CREATE_LINK app/bin ${PROJECT_BINARY_DIR}/bin SYMBOLIC)

# Stands for every file of Resources/ and config/, and for the decoding helper beside the program. Whatever makes
# such files adds itself as a dependency.
add_custom_target(app_data ALL)

# Three precompiled headers serve the whole project.
function(_velmora_add_pch name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    set_target_properties(${name} PROPERTIES VELMORA_USES "${ARG_USES}")
endfunction()

function(_velmora_use_pch target name)
    get_target_property(uses ${name} VELMORA_USES)
    target_link_libraries(${target} PRIVATE ${uses})
    target_precompile_headers(${target} REUSE_FROM ${name})
endfunction()

set(core_headers <algorithm> <array> <functional> <map> <memory> <mutex> <optional> <span> <vector>
    <QDir> <QImage> <QObject> <QThread> <QVariant> <opencv2/core.hpp> <opencv2/imgproc.hpp>)
set(widget_headers ${core_headers} <QApplication> <QBoxLayout> <QDialog> <QLabel> <QLineEdit> <QMouseEvent> <QPainter>
    <QPointer> <QPushButton> <QSlider> <QTimer> <QToolButton>)
_velmora_add_pch(pch_core HEADERS ${core_headers} USES Qt6::Gui OpenCV::core)
_velmora_add_pch(pch_widgets HEADERS ${widget_headers} USES Qt6::Widgets OpenCV::core)
_velmora_add_pch(pch_tests HEADERS ${widget_headers} <QSignalSpy> <QTest> <gmock/gmock.h> <gtest/gtest.h>
    USES Qt6::Widgets Qt6::Test OpenCV::core GTest::gmock)

# The current folder as a target name: src/imaging/core and tests/imaging/core both give imaging_core.
function(_velmora_folder_name root path_var name_var)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name ${path})
    set(${path_var} ${path} PARENT_SCOPE)
    set(${name_var} ${name} PARENT_SCOPE)
endfunction()

# The layers from the lowest up, in the order of the table in docs/architecture.md. A layer links only layers on the
# lines before its own, so the libraries of one line (the tools, or information, sharing and sign-in) never link each
# other.
set(_velmora_layer_order
    "^platform$"
    "^imaging_core$"
    "^imaging_codec$"
    "^imaging_pixeltrans$"
    "^imaging_effects$"
    "^imaging_hdr$"
    "^engine_framework$"
    "^engine_nodes$"
    "^client$"
    "^services$"
    "^ui_kit$"
    "^ui_canvas$"
    "^ui_tools_"
    "^ui_(info|share|login)$"
    "^ui_window$"
)

# The line of `name` in the order above; -1 for what is not a layer.
function(_velmora_layer_rank name rank_var)
    set(rank 0)
    foreach(pattern IN LISTS _velmora_layer_order)
        if(name MATCHES "${pattern}")
            set(${rank_var} ${rank} PARENT_SCOPE)
            return()
        endif()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${rank_var} -1 PARENT_SCOPE)
endfunction()

# Stops the configuration when `who`, which stands on the line of layer `name`, links a layer on its own line or a
# later one.
function(_velmora_check_links who name)
    _velmora_layer_rank(${name} own)
    foreach(library IN LISTS ARGN)
        _velmora_layer_rank(${library} rank)
        if(NOT library STREQUAL name AND rank GREATER_EQUAL own)
            message(FATAL_ERROR "${who} may not link ${library}: it stands beside or after ${name}")
        endif()
    endforeach()
endfunction()

# velmora_add_layer([USES public libraries...] [PRIVATE libraries...])
#
# Makes the current folder of src/ one library. Its headers ("imaging/core/pixel.h") can be included only by targets
# that link it, so no layer can reach past its declared dependencies.
function(velmora_add_layer)
    cmake_parse_arguments(ARG "" "" "USES;PRIVATE" ${ARGN})
    _velmora_folder_name(src path name)
    _velmora_layer_rank(${name} rank)
    if(rank LESS 0)
        message(FATAL_ERROR "src/${path} is not in the order of the layers")
    endif()
    _velmora_check_links(${name} ${name} ${ARG_USES} ${ARG_PRIVATE})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})

    set(view ${PROJECT_BINARY_DIR}/include/${name})
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${view}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${path} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${view})

    if(path MATCHES "^imaging/")
        # The vectoriser of -O3, without changing what the precompiled header was built with. Other compilers have
        # their own names for these, and are used only for the fuzzing harnesses.
        set(vectorise -fvect-cost-model=dynamic -funswitch-loops -fpeel-loops)
        target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:${vectorise}>")
    else()
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    if(path MATCHES "^(ui/|app)")
        _velmora_use_pch(${name} pch_widgets)
    else()
        _velmora_use_pch(${name} pch_core)
    endif()
endfunction()

# velmora_add_tests(USES libraries...)
#
# Makes the current folder of tests/ one executable, test_<folder>, with a ctest entry for each case.
function(velmora_add_tests)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    _velmora_folder_name(tests path name)
    # Each tool is tested alone, as it is built; other tests may link lower layers to make their fixtures.
    if(path MATCHES "^ui/tools/")
        _velmora_check_links(test_${name} ${name} ${ARG_USES})
    endif()
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE test_support ${ARG_USES})
    set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    _velmora_use_pch(test_${name} pch_tests)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(velmora_add_folders)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Copies the files of `from` that match the patterns into `to`, as part of app_data. Each copy replaces the old one
# whole (CopyWhole.cmake): programs started from the build folder read these files while a rebuild copies them again.
function(velmora_copy_data target from to)
    list(TRANSFORM ARGN PREPEND ${from}/ OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${patterns})
    foreach(file IN LISTS files)
        add_custom_command(OUTPUT ${to}/${file} DEPENDS ${from}/${file} ${PROJECT_SOURCE_DIR}/cmake/CopyWhole.cmake
            COMMENT "Copying ${file}"
            COMMAND ${CMAKE_COMMAND} -DFROM=${from}/${file} -DTO=${to}/${file} -P ${PROJECT_SOURCE_DIR}/cmake/CopyWhole.cmake)
        list(APPEND copies ${to}/${file})
    endforeach()
    add_custom_target(${target} DEPENDS ${copies})
    add_dependencies(app_data ${target})
endfunction()
