// The two CA certificates the worker carries: the system's own root and
// intermediate CA, made by the build (scripts/make-certs.sh) and embedded as
// PEM texts in generated sources of the build tree, one file per certificate.
// Each text begins with a line break and ends with one after the END line.
#pragma once

extern const char rootCACertificate[];
extern const char intermediateCACertificate[];
