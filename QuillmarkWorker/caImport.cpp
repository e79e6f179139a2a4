// CA certificate import (see caImport.h). Each import opens its store, adds
// the certificate once and closes the store: a second add of the same
// certificate on one store handle is not a case to rely on.
#include "QuillmarkWorker/caImport.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkWorker/caCertificates.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdint>
#include <cstdlib>

namespace {
struct CAStoreImport {
    const char* pemText;
    const wchar_t* storeName;
    const char* parseFailText;
    const char* addFailText;
};

const CAStoreImport rootImport = {rootCACertificate, L"ROOT", "Parse root CA failed: ", "Import root CA failed: "};
const CAStoreImport intermediateImport = {intermediateCACertificate, L"CA", "Parse Intermediate CA failed: ",
                                          "Import Intermediate CA failed: "};

int32_t lastError() { return static_cast<int32_t>(GetLastError()); }

int importToStore(const CAStoreImport& inputImport) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(inputImport.pemText, 0, CRYPT_STRING_BASE64_ANY, nullptr, &size, nullptr, nullptr)) {
        logErrorInt(inputImport.parseFailText, lastError());
        return 0;
    }
    BYTE* encoded = size ? static_cast<BYTE*>(calloc(size, 1)) : nullptr;
    if (!encoded) {
        QM_ALLOC_FAIL();
        return 0;
    }
    if (!CryptStringToBinaryA(inputImport.pemText, 0, CRYPT_STRING_BASE64_ANY, encoded, &size, nullptr, nullptr)) {
        logErrorInt(inputImport.parseFailText, lastError());
        free(encoded);
        return 0;
    }
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                     CERT_SYSTEM_STORE_LOCAL_MACHINE, inputImport.storeName);
    if (!store) {
        logErrorInt("The CA system store did not open: ", lastError());
        free(encoded);
        return 0;
    }
    const BOOL added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, encoded, size,
                                                        CERT_STORE_ADD_USE_EXISTING, nullptr);
    if (!added) logErrorInt(inputImport.addFailText, lastError());
    CertCloseStore(store, 0);
    free(encoded);
    return added ? 1 : 0;
}
}  // namespace

int importRootCA() { return importToStore(rootImport); }

int importIntermediateCA() { return importToStore(intermediateImport); }

void importCACertificates() {
    if (!importRootCA()) logError("Import root CA failed ", "ECC");
    if (!importIntermediateCA()) logError("Import Intermediate CA failed ", "ECC");
}
