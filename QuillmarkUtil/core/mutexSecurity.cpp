// Builds and releases the DACL shared by the log mutex and the per-user
// mutexes. Every step's failure gives no descriptor; the caller releases the
// parts in every case.
#include "QuillmarkUtil/core/mutexSecurity.h"

#include <aclapi.h>

bool buildMutexSecurity(MutexSecurityParts& parts, DWORD inputEveryoneAccess) {
    SID_IDENTIFIER_AUTHORITY worldAuthority = SECURITY_WORLD_SID_AUTHORITY;
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    if (!AllocateAndInitializeSid(&worldAuthority, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &parts.everyone) ||
        !AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0,
                                  &parts.localSystem)) {
        releaseMutexSecurity(parts);
        return false;
    }
    EXPLICIT_ACCESSW entries[2] = {};
    entries[0].grfAccessPermissions = inputEveryoneAccess;
    entries[0].grfAccessMode = SET_ACCESS;
    entries[0].grfInheritance = NO_INHERITANCE;
    entries[0].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entries[0].Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    entries[0].Trustee.ptstrName = static_cast<LPWSTR>(parts.everyone);
    entries[1].grfAccessPermissions = MUTEX_ALL_ACCESS;
    entries[1].grfAccessMode = SET_ACCESS;
    entries[1].grfInheritance = NO_INHERITANCE;
    entries[1].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entries[1].Trustee.TrusteeType = TRUSTEE_IS_USER;
    entries[1].Trustee.ptstrName = static_cast<LPWSTR>(parts.localSystem);
    if (SetEntriesInAclW(2, entries, nullptr, &parts.acl) != ERROR_SUCCESS) {
        parts.acl = nullptr;
        releaseMutexSecurity(parts);
        return false;
    }
    parts.descriptor = LocalAlloc(LPTR, SECURITY_DESCRIPTOR_MIN_LENGTH);
    if (!parts.descriptor || !InitializeSecurityDescriptor(parts.descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(parts.descriptor, TRUE, parts.acl, FALSE)) {
        releaseMutexSecurity(parts);
        return false;
    }
    parts.attributes.nLength = sizeof parts.attributes;
    parts.attributes.lpSecurityDescriptor = parts.descriptor;
    parts.attributes.bInheritHandle = FALSE;
    return true;
}

void releaseMutexSecurity(MutexSecurityParts& parts) {
    if (parts.everyone) FreeSid(parts.everyone);
    if (parts.localSystem) FreeSid(parts.localSystem);
    if (parts.acl) LocalFree(parts.acl);
    if (parts.descriptor) LocalFree(parts.descriptor);
    parts = MutexSecurityParts();
}
