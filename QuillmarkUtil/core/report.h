// The standard failure reports of the foundation library: an absent pointer
// argument, a failed allocation and an exception that escaped a program's
// run. All go through the log front end, so they are silent while logging is off.
#pragma once

void reportNullParameter(const char* inputName, const char* inputFile, int inputLine);
void reportAllocationFailure(const char* inputFile, int inputLine);
// For a catch block only: logs the exception being handled as the error
// inputPrefix with its message, or "unknown" for one that is not a
// std::exception and so carries none.
void reportEscapedException(const char* inputPrefix = "exception occurred: ");

// Call-site forms: the file and line name the statement that saw the failure.
#define QM_NULL_PARAM(name) reportNullParameter((name), __FILE_NAME__, __LINE__)
#define QM_ALLOC_FAIL() reportAllocationFailure(__FILE_NAME__, __LINE__)
