// The IPC salt: 71 bytes, none zero, the same in every program of the system.
// It is mixed into every message digest, so changing it breaks the IPC
// between programs of different builds.
#pragma once

#define IPC_SALT_LENGTH 71
extern const char ipcSalt[IPC_SALT_LENGTH + 1];
