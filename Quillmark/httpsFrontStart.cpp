// Credentials and daemons together, so the key text's life is one scope.
#include "Quillmark/httpsFrontStart.h"
#include "Quillmark/daemonTable.h"
#include "Quillmark/serverKey.h"

int startHttpsFront(const char* inputCertificate, const wchar_t* inputProbeFile) {
    KeyTextHolder key(getKey());
    if (!key) return -1;
    const int started = startDaemons(inputCertificate, key.get(), inputProbeFile);
    key.reset();  // libmicrohttpd and GnuTLS keep their own copies
    return started;
}
