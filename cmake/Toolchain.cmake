set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# Pixel arithmetic is exact to the bit, so multiplications and additions are never fused. Everything is compiled as
# position-independent code in the same way, which lets libraries and executables share precompiled headers.
add_compile_options(-Wall -Wextra -ffp-contract=off -fPIC)
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x060400)

# CI builds with every warning an error. The libraries' headers are system headers, so this holds for our own code.
option(VELMORA_WERROR "Make every warning an error" OFF)
if(VELMORA_WERROR)
    add_compile_options(-Werror)
endif()

set(VELMORA_SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with")
if(VELMORA_SANITIZE)
    add_compile_options(-fsanitize=${VELMORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=${VELMORA_SANITIZE})
endif()

# Builds the libFuzzer harnesses of tools/fuzz, and instruments the libraries they link. Needs clang.
option(VELMORA_FUZZ "Build the fuzzing harnesses" OFF)
if(VELMORA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)
