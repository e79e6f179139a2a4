// What one worker run keeps from its first steps to its last: the instance
// text, the program folder, whether logging came on, and whether the run ends
// by deleting the worker's own file. Written by the main thread only, in the
// first steps and by the tasks; read by any thread of the run afterwards.
#pragma once

// "QuillmarkWorker-<session id>": the log prefix of the run and the sender
// name of its MonitorStart message.
extern char workerInstance[512];
// The folder of the running worker, without a trailing "\"; NULL outside a run
// or when it could not be had.
extern wchar_t* workerProgramFolder;
// Whether setLog switched logging on at the start of the run.
extern bool workerLogOn;
// Set by "-uninstalldetect" and "-delete": the run ends with the self-deletion.
extern bool workerSelfDelete;
