// Import of the carried CA certificates into the local machine's certificate
// stores: the root into "ROOT", the intermediate into "CA". Adding to these
// stores needs administrator rights. A certificate already in its store stays
// untouched and counts as imported. Windows only.
#pragma once

// 1 when the certificate is in its store afterwards, 0 on failure (logged
// with the system's error number).
int importRootCA();
int importIntermediateCA();

// The "-importRootCACert" task: the root, then the intermediate whether or not
// the root could be imported.
void importCACertificates();
