// Release of a slot's adapter, of one session, and of every session at stop.
//
// The adapter's release call and the unloading run on the adapter thread, so
// these may be called from any thread; ReleaseAllAdapters takes requestLock
// itself and may run while no request is processed, e.g. from the stop routine.
#pragma once

// Releases the slot's adapter (release call, unloading, deletion of the
// session copy) and texts; index -1 or a free slot do nothing.
void ReleaseAdapter(int inputIndex);
// ReleaseAdapter, and the slot's creation number set to -1.
void ReleaseSessionIndex(int inputIndex);
// Every session, oldest first, then the library files lying directly in the
// data folder (hidden ones first); those only once InitSessionLayer has run.
void ReleaseAllAdapters();
