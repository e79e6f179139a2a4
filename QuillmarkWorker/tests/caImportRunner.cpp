// Runs the "-importRootCACert" task with the worker's logging, as the worker
// does, and ends with 0.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkWorker/caImport.h"

int main() {
    setLog("QuillmarkWorker-caImport");
    importCACertificates();
    return 0;
}
