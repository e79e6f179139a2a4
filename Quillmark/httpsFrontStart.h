// The service's HTTPS start: the server key is deciphered, handed to every
// daemon and wiped right after the last daemon start, on every way out.
#pragma once

// Returns the number of daemons started, or -1 when getKey gave no key.
// Start-up fails on -1 ("getKey: Failed") and on 0 (no port could be served).
int startHttpsFront(const char* inputCertificate, const wchar_t* inputProbeFile);
