// The worker deletes its own program file after "-uninstalldetect" and
// "-delete": a hidden command interpreter waits until the worker has ended and
// then deletes the file. Windows only.
#pragma once

// Starts, without waiting, "cmd.exe /C ping 127.0.0.1 -n 3 -w 2000 > Nul & Del "<own path>"".
// The echo requests go to the loopback address only: three of them, a second
// apart, are the local delay (about two seconds) in which the worker ends.
void selfDelete();
