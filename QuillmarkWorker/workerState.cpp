// The state of one worker run (see workerState.h).
#include "QuillmarkWorker/workerState.h"

char workerInstance[512] = "";
wchar_t* workerProgramFolder = nullptr;
bool workerLogOn = false;
bool workerSelfDelete = false;
