# 32-bit Windows libraries from Debian's mingw-w64 with the win32 thread model:
# the same cross-compiler release as toolchain-i686-w64-mingw32.cmake, whose
# runtime does without winpthreads. Used only for the signing adapter, a
# library that is loaded and unloaded once per session (see
# AdapterProject/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-i686-w64-mingw32.cmake)
set(CMAKE_C_COMPILER   i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
