// The security of the system's named mutexes: an explicit DACL that gives
// Everyone the given access and LocalSystem MUTEX_ALL_ACCESS, no inheritance.
#pragma once
#include <windows.h>

struct MutexSecurityParts {
    PSID everyone = nullptr;
    PSID localSystem = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes = {};
};

// Fills the parts; false (parts released) when any step fails.
bool buildMutexSecurity(MutexSecurityParts& parts, DWORD inputEveryoneAccess);
// Releases whatever was built; safe on partly built parts.
void releaseMutexSecurity(MutexSecurityParts& parts);
