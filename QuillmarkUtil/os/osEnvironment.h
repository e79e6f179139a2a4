// The "Environment: " log line of a program's start-up: the OS name and
// " 64 bit" or " 32 bit"; nothing when the OS is not recognised. Windows only.
#pragma once

void logEnvironment();
