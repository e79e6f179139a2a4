// Per-instance state of the signing adapter (process-wide variables of the
// loaded DLL; each session's copy of the file has its own). Used by one thread
// at a time, the thread whose apartment holds the component.
//
// adapterResult: the answer of the last call, a heap text owned here; it stays
// valid until the next call of an export frees it, or until unload.
#pragma once
#include "AdapterProject/orvTokenSignInterface.h"

extern char* adapterResult;
extern bool adapterInitialised;
// The component's interface: one counted reference, or NULL.
extern IOrvTokenSign* componentInterface;
// This instance holds one CoInitialize of the calling thread.
extern bool adapterComHeld;

// Stores the answer, freeing any earlier one; NULL leaves no answer.
void setAdapterResult(char* inputAnswer);
void freeAdapterResult();
// Releases the component interface when one is held.
void releaseComponentInterface();
