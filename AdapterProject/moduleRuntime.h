// What the adapter's statically linked C++ runtime holds in the process, given
// back when the library is unloaded.
//
// The service loads a fresh copy of this library for every new session and
// unloads it when the session ends, thousands of times in one process. The
// runtime as the toolchain ships it keeps a thread-local storage index, kernel
// objects and heap blocks per load that no unload returns; a process has only
// 1,088 TLS indexes, so the service used to die after about a thousand
// sessions. This library is therefore built with the win32 thread model (no
// winpthreads, see AdapterProject/CMakeLists.txt), and moduleRuntime.cpp
// replaces or releases what that runtime would still keep:
//  - emulated thread-local storage (thread_local variables and the C++
//    exception globals): libgcc's takes a TLS index and a semaphore per load
//    and frees neither; this one keeps one TLS index and records every
//    thread's blocks, and gives them all back;
//  - the C++ runtime's exception emergency pool (about 19 KB per load);
//  - the runtime's locks (runtimeLocks.cpp): SRW locks instead of one
//    semaphore per lock, and the one semaphore that the unwinder creates for
//    its own lock closed at unload.
#pragma once

// Frees the calling thread's thread-local blocks (DLL_THREAD_DETACH).
void releaseThreadRuntime();
// Frees every thread's blocks, the TLS index and the exception emergency
// pool, and closes the runtime's semaphores and keys (DLL_PROCESS_DETACH by
// FreeLibrary). Nothing of this library runs afterwards but its static
// destructors and the unwinder's deregistration.
void releaseModuleRuntime();
// The part of releaseModuleRuntime in runtimeLocks.cpp.
void releaseRuntimeLocks();
