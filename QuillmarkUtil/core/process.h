// Hidden command runners (Windows).
#pragma once

// Waits for the command and returns its exit code; inputUseInterpreter runs it
// as "cmd /c <command>". An absent command gives 1.
int hideWaitCommand(const wchar_t* inputCommand, bool inputUseInterpreter);
// Starts the command without waiting, not through the interpreter.
void hideNOWaitCommand(const wchar_t* inputCommand);
