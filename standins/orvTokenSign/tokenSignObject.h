// The stand-in's component object: IOrvTokenSign over the call record.
#pragma once
#include <windows.h>

// A new object with one reference, or NULL when out of memory.
IUnknown* createTokenSignObject();
