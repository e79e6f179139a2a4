// The CA import in a process of its own (the worker's "-importRootCACert", or
// a runner of the task), checked from this one: the carried certificates end
// up in the local machine's "ROOT" and "CA" stores, once each however often
// the import runs, and the intermediate is imported even when the root cannot
// be.
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<BYTE>;

// The DER bytes of a PEM file the build made, read by the platform's decoder.
Bytes derOfPemFile(const std::wstring& inputName) {
    const std::string pem = readWholeFile(testProgramFolder() + L"\\" + inputName);
    DWORD size = 0;
    if (pem.empty() ||
        !CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr))
        return Bytes();
    Bytes der(size);
    if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr))
        return Bytes();
    der.resize(size);
    return der;
}

HCERTSTORE openMachineStore(const wchar_t* inputName, DWORD inputFlags) {
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                         CERT_SYSTEM_STORE_LOCAL_MACHINE | inputFlags, inputName);
}

bool sameCertificate(PCCERT_CONTEXT inputContext, const Bytes& inputDer) {
    return inputContext->cbCertEncoded == inputDer.size() &&
           memcmp(inputContext->pbCertEncoded, inputDer.data(), inputDer.size()) == 0;
}

// Copies of the certificate in the store; -1 when the store does not open.
long countInStore(const wchar_t* inputStore, const Bytes& inputDer) {
    HCERTSTORE store = openMachineStore(inputStore, CERT_STORE_READONLY_FLAG);
    if (!store) return -1;
    long count = 0;
    for (PCCERT_CONTEXT context = CertEnumCertificatesInStore(store, nullptr); context;
         context = CertEnumCertificatesInStore(store, context))
        if (sameCertificate(context, inputDer)) ++count;
    CertCloseStore(store, 0);
    return count;
}

// The store's registry key of the certificate: the machine's system stores
// keep each certificate under "Certificates\<SHA-1 thumbprint in hex>".
std::wstring registryKeyOf(const wchar_t* inputStore, PCCERT_CONTEXT inputCertificate) {
    BYTE thumbprint[20] = {};
    DWORD size = sizeof thumbprint;
    if (!CertGetCertificateContextProperty(inputCertificate, CERT_SHA1_HASH_PROP_ID, thumbprint, &size))
        return std::wstring();
    std::wstring key = std::wstring(L"Software\\Microsoft\\SystemCertificates\\") + inputStore + L"\\Certificates\\";
    const wchar_t digits[] = L"0123456789ABCDEF";
    for (DWORD i = 0; i < size; ++i) {
        key += digits[thumbprint[i] >> 4];
        key += digits[thumbprint[i] & 0xF];
    }
    return key;
}

// Deletes every copy: through the store, found one at a time (deleting while
// enumerating may revisit the deleted one), and its registry key, because
// Wine keeps the machine's root store in memory above the registry and a
// delete through the store does not reach the registry there.
void removeFromStore(const wchar_t* inputStore, const Bytes& inputDer) {
    PCCERT_CONTEXT target = CertCreateCertificateContext(X509_ASN_ENCODING, inputDer.data(),
                                                         static_cast<DWORD>(inputDer.size()));
    ASSERT_NE(target, nullptr);
    HCERTSTORE store = openMachineStore(inputStore, 0);
    ASSERT_NE(store, nullptr);
    const int mostCopies = 16;
    for (int removed = 0; removed < mostCopies; ++removed) {
        PCCERT_CONTEXT found =
            CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, target, nullptr);
        if (!found || !CertDeleteCertificateFromStore(found)) break;
    }
    CertCloseStore(store, 0);
    const std::wstring key = registryKeyOf(inputStore, target);
    CertFreeCertificateContext(target);
    ASSERT_FALSE(key.empty());
    const LSTATUS deleted = RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    ASSERT_TRUE(deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND) << deleted;
}

struct ImportCase {
    const char* name;
    const wchar_t* runner;
    const wchar_t* arguments;
    bool rootImported;
    std::vector<std::string> errorLines;  // each written once per run
};

const ImportCase importCases[] = {
    {"WorkerSwitch", L"VelmoraQuillmarkWorker.exe", L"-importRootCACert", true, {}},
    {"WorkerSwitchAnyCase", L"VelmoraQuillmarkWorker.exe", L"-IMPORTROOTCACERT", true, {}},
    {"RootFails", L"caImportBrokenRoot.exe", L"", false,
     {"[Error] Import root CA failed: ", "[Error] Import root CA failed ECC"}},
};

class CAImportTest : public ::testing::TestWithParam<ImportCase> {
protected:
    void SetUp() override {
        root = derOfPemFile(L"rootCA.pem");
        intermediate = derOfPemFile(L"intermediateCA.pem");
        ASSERT_FALSE(root.empty());
        ASSERT_FALSE(intermediate.empty());
        removeAll();
        ASSERT_EQ(countInStore(L"ROOT", root), 0);
        ASSERT_EQ(countInStore(L"CA", intermediate), 0);
    }
    void TearDown() override { removeAll(); }
    void removeAll() {
        removeFromStore(L"ROOT", root);
        removeFromStore(L"CA", intermediate);
    }

    LogFixture log;
    Bytes root;
    Bytes intermediate;
};

TEST_P(CAImportTest, EachCertificateOnceInItsStore) {
    const ImportCase& importCase = GetParam();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(runHelper(importCase.runner, importCase.arguments), 0);
        EXPECT_EQ(countInStore(L"ROOT", root), importCase.rootImported ? 1 : 0);
        EXPECT_EQ(countInStore(L"CA", intermediate), 1);
        // Each in its own store only.
        EXPECT_EQ(countInStore(L"CA", root), 0);
        EXPECT_EQ(countInStore(L"ROOT", intermediate), 0);
        for (const std::string& text : importCase.errorLines)
            EXPECT_EQ(log.linesContaining(text).size(), static_cast<size_t>(run)) << text;
        EXPECT_EQ(log.linesContaining("[Error]").size(), importCase.errorLines.size() * run);
    }
}

INSTANTIATE_TEST_SUITE_P(Imports, CAImportTest, ::testing::ValuesIn(importCases),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });
}  // namespace
