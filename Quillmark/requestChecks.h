// The checks of a POST that need no connection: the TLS protocol, the Host
// header, and the origin rebuilt from the referer.
#pragma once

enum class TlsVerdict {
    accepted,  // TLS 1.2, 1.3 or a DTLS version
    insecure,  // TLS 1.0 or 1.1: closed without an answer
    unknown,   // any other protocol number: closed without an answer
};

// GnuTLS protocol number (2 TLS 1.0 ... 5 TLS 1.3, 200-202 DTLS) to the verdict
// and the name the log shows ("TLS 1.2", ...); the name is NULL for unknown.
TlsVerdict classifyTlsProtocol(int inputProtocol, const char** outputName);

// The Host value must name the loopback with a port: it begins with
// "localhost:" or "127.0.0.1:" (case-sensitive). NULL is refused.
bool hostIsLoopback(const char* inputHost);

// An origin that is absent, empty or "null" must be rebuilt from the referer.
bool originNeedsReferer(const char* inputOrigin);

// The first three "/"-separated pieces of the referer joined as "%s/%s/%s"
// (scheme, the empty piece, host and port), logging each piece; a new heap
// text, or NULL (logged) when there is no usable referer.
char* originFromReferer(const char* inputReferer);
