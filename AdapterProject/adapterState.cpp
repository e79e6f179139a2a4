// The adapter's per-instance state and the ownership of its answer text.
#include "AdapterProject/adapterState.h"

#include <cstdlib>

char* adapterResult = nullptr;
bool adapterInitialised = false;
IOrvTokenSign* componentInterface = nullptr;
bool adapterComHeld = false;

void setAdapterResult(char* inputAnswer)
{
    free(adapterResult);
    adapterResult = inputAnswer;
}

void freeAdapterResult()
{
    setAdapterResult(nullptr);
}

void releaseComponentInterface()
{
    if (componentInterface != nullptr) {
        componentInterface->Release();
        componentInterface = nullptr;
    }
}
