// The service-control switches of the worker: instructions to the tray
// monitor's main window, starting the monitor, and the stop area that ends the
// watchdog, the monitor and the signing service. Windows only; main thread.
#pragma once

// Sends the instruction to "VelmoraQuillmarkMonitor.exe" as "QuillmarkWorker";
// the result is only logged.
void sendToMonitor(const char* inputInstruction);
// Starts "VelmoraQuillmarkMonitor.exe" hidden without waiting; the program
// search begins in the worker's own folder.
void startMonitor();
// A running monitor gets the instruction; otherwise the monitor is started.
void startOrSendToMonitor(const char* inputInstruction);
// "Stop area": Suicide to the watchdog, 500 ms, then the monitor and the
// signing service ended by killProcess.
void stopArea();
// "-reset": the stop area, the monitor started, "Reset complete", and a new
// watchdog started as "VelmoraQuillmarkWorker.exe -watchdog".
void resetSystem();
