// The service's first log lines: identity and build, a start after a crash,
// and the Windows it runs on.
#pragma once

// True when the keeper's start counter marks a start after a crash: the command
// line (its first 64 characters) is neither empty nor exactly "0".
bool isCrashRestart(const char* inputCommandLine);

// The banner, "Quillmark uuid: ", "Execute setting: ", "Compile time: ",
// "Git time: ", the crash marker between separator lines when the command line
// asks for it, and "Environment: " when the OS is recognised.
void logServiceBanner(const char* inputCommandLine);

// A line of 79 "=" at level 5, only while logging is on.
void logSeparatorLine();
