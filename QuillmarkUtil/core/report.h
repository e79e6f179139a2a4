// The two standard failure reports of the foundation library: an absent pointer
// argument and a failed allocation. Both go through the log front end, so they
// are silent while logging is off.
#pragma once

void reportNullParameter(const char* inputName, const char* inputFile, int inputLine);
void reportAllocationFailure(const char* inputFile, int inputLine);

// Call-site forms: the file and line name the statement that saw the failure.
#define QM_NULL_PARAM(name) reportNullParameter((name), __FILE_NAME__, __LINE__)
#define QM_ALLOC_FAIL() reportAllocationFailure(__FILE_NAME__, __LINE__)
