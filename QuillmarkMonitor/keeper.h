// The keeper of the signing service: a thread of the tray monitor that runs
// "VelmoraQuillmark.exe <counter>" hidden from the monitor's folder, waits for
// it, and starts it again after an orderly end or, with a growing back-off, a
// crash; and the three control operations that the menu, the main window and
// the IPC receivers call.
//
// The program names itself in ipcSenderName ("VelmoraQuillmarkMonitor.exe")
// and fills the start, stop and restart handlers of IPCHandlers before the
// thread starts: the instructions to the service and killProcess are sent
// under that name, and the receivers that the thread starts call the handlers.
#pragma once

// Thread entry. Ends any running service, starts the IPC receivers on the
// monitor's channel "VelmoraMonitor" and keeps the service until the stop
// signal; then joins the receivers and returns. While a service it started
// runs, the return waits for that service to end.
void Keeper();

// Stops the service and keeps it stopped; nothing when already stopped.
// Blocks the caller for 100 ms and the whole of killProcess.
void stopMainProgram();
// Ends the running service; the keeper then starts a new one with "0".
// Blocks the caller like stopMainProgram.
void restartMainProgram();
// The start handler of IPCHandlers: KeeperState := run.
void onIpcStart();
