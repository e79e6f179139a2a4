# Header-only {fmt} and Boost from Debian's -dev packages: only their own folders
# are put on the include path (through links in the build tree), never /usr/include.
set(QUILLMARK_HEADER_DEPS ${CMAKE_BINARY_DIR}/header-deps)
file(MAKE_DIRECTORY ${QUILLMARK_HEADER_DEPS})
foreach(dep fmt boost)
    if(NOT EXISTS ${QUILLMARK_HEADER_DEPS}/${dep})
        file(CREATE_LINK /usr/include/${dep} ${QUILLMARK_HEADER_DEPS}/${dep} SYMBOLIC)
    endif()
endforeach()

add_library(fmtHeaderOnly INTERFACE)
target_include_directories(fmtHeaderOnly SYSTEM INTERFACE ${QUILLMARK_HEADER_DEPS})
target_compile_definitions(fmtHeaderOnly INTERFACE FMT_HEADER_ONLY)

add_library(boostHeaderOnly INTERFACE)
target_include_directories(boostHeaderOnly SYSTEM INTERFACE ${QUILLMARK_HEADER_DEPS})

# The native build is 32-bit throughout, GoogleTest included, like the Windows one.
if(QUILLMARK_NATIVE)
    set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} -m32")
    set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -m32")
    set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -m32")
    set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -m32")
endif()

# GoogleTest from Debian's sources, built with the same compiler as the tests.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# libmicrohttpd, GnuTLS and PCRE2, built by scripts/build-deps.sh: the Windows
# libraries in the prefix itself, the Linux PCRE2 in its native/ folder.
set(QUILLMARK_DEPS_PREFIX "" CACHE PATH "Prefix of the dependencies built by scripts/build-deps.sh")
if(NOT QUILLMARK_DEPS_PREFIX)
    message(FATAL_ERROR "QUILLMARK_DEPS_PREFIX is not set: pass the folder that scripts/build-deps.sh prints")
endif()
if(QUILLMARK_NATIVE)
    set(QUILLMARK_PCRE2_PREFIX ${QUILLMARK_DEPS_PREFIX}/native)
else()
    set(QUILLMARK_PCRE2_PREFIX ${QUILLMARK_DEPS_PREFIX})
endif()
add_library(pcre2 STATIC IMPORTED GLOBAL)
set_target_properties(pcre2 PROPERTIES
    IMPORTED_LOCATION ${QUILLMARK_PCRE2_PREFIX}/lib/libpcre2-8.a
    INTERFACE_INCLUDE_DIRECTORIES ${QUILLMARK_PCRE2_PREFIX}/include
    INTERFACE_COMPILE_DEFINITIONS "PCRE2_STATIC;PCRE2_CODE_UNIT_WIDTH=8")

if(NOT QUILLMARK_NATIVE)
    add_library(microhttpdTls INTERFACE)
    target_include_directories(microhttpdTls SYSTEM INTERFACE ${QUILLMARK_DEPS_PREFIX}/include)
    target_compile_definitions(microhttpdTls INTERFACE GNUTLS_INTERNAL_BUILD)
    target_link_directories(microhttpdTls INTERFACE ${QUILLMARK_DEPS_PREFIX}/lib)
    target_link_libraries(microhttpdTls INTERFACE
        microhttpd gnutls hogweed nettle gmp tasn1 crypt32 ncrypt bcrypt ws2_32 advapi32)
endif()

# Common warnings and, natively, the sanitizers.
add_library(quillmarkOptions INTERFACE)
target_compile_options(quillmarkOptions INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(quillmarkOptions INTERFACE ${CMAKE_SOURCE_DIR})
if(QUILLMARK_NATIVE)
    target_compile_options(quillmarkOptions INTERFACE -g -fno-omit-frame-pointer
        -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    target_link_options(quillmarkOptions INTERFACE -fsanitize=address,undefined)
else()
    target_compile_definitions(quillmarkOptions INTERFACE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601)
endif()
