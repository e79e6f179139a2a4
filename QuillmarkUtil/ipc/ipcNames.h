// The fixed names of the IPC channels, senders and instructions. Every program
// uses these texts exactly; receivers compare instructions case-sensitively.
#pragma once

#define QM_INSTRUCTION_START "QuillmarkInstruction_Start"
#define QM_INSTRUCTION_STOP "QuillmarkInstruction_Stop"
#define QM_INSTRUCTION_RESTART "QuillmarkInstruction_Restart"
#define QM_INSTRUCTION_SUICIDE "QuillmarkInstruction_Suicide"
#define QM_INSTRUCTION_MONITOR_START "QuillmarkInstruction_MonitorStart"

// Channels: window class and title of the receiver, prefix of its lock-mode names.
#define QM_CHANNEL_SERVICE "VelmoraQuillmark.exe"
#define QM_CHANNEL_MONITOR "VelmoraMonitor"
#define QM_CHANNEL_MONITOR_WINDOW "VelmoraQuillmarkMonitor.exe"
#define QM_CHANNEL_WATCHDOG "VelmoraQuillmarkWatchdog"

// Sender names written into From.
#define QM_SENDER_SERVICE "VelmoraQuillmark.exe"
#define QM_SENDER_MONITOR "VelmoraQuillmarkMonitor.exe"
#define QM_SENDER_WORKER "QuillmarkWorker"
