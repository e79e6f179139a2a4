// The adapter thread: the one thread that makes every call into the loaded
// adapter libraries (loading, handshake, page functions, release, unloading).
//
// An adapter sets up COM as a single-threaded apartment on the thread of its
// first call and must see every later call on that same thread. Handing all of
// them to this one thread makes that hold whichever thread processes a request
// or runs the stop routine. While idle the thread dispatches window messages,
// as an apartment thread must, so windows that an adapter leaves behind keep
// answering. The thread starts with the first call and lives as long as the
// process.
#pragma once
#include <functional>

// Runs the work on the adapter thread and returns when it is done; on the
// adapter thread itself the work runs at once. False, with nothing run, when
// the thread cannot be started (a later call tries again).
bool runOnAdapterThread(const std::function<void()>& inputWork);
// Whether the calling thread is the adapter thread.
bool onAdapterThread();
