// Fixture: a root certificate text that decodes (Base64 of "Not a
// certificate") but is no certificate, so its import fails at the store. A
// program that links this file gets it in place of the carried root; the
// carried intermediate still comes from the build.
#include "QuillmarkWorker/caCertificates.h"

const char rootCACertificate[] =
    "\n-----BEGIN CERTIFICATE-----\n"
    "Tm90IGEgY2VydGlmaWNhdGU=\n"
    "-----END CERTIFICATE-----\n";
