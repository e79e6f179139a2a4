// The TLS credentials: the key source rebuilds the AES key that the build
// enciphered the server keys with, the key never stands in the program, each
// Windows gets the key of the certificate installed there, and the key text is
// wiped however the HTTPS start ends.
#include "Quillmark/daemonTable.h"
#include "Quillmark/httpsFrontStart.h"
#include "Quillmark/portList.h"
#include "Quillmark/serverKey.h"
#include "Quillmark/serverKeyData.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/os/osVersion.h"
#include "testsupport/logFixture.h"

#include <gnutls/gnutls.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::wstring besideTest(const wchar_t* name) { return testProgramFolder() + L"\\" + name; }

std::string certificate(const wchar_t* name) {
    const std::pair<std::string, bool> read = QuillmarkParseCert(besideTest(name).c_str());
    EXPECT_TRUE(read.second);
    return read.first;
}

// What GnuTLS says of a certificate and key pair: 0 when they match.
int loadPair(const std::string& cert, const char* key) {
    gnutls_certificate_credentials_t credentials = nullptr;
    gnutls_certificate_allocate_credentials(&credentials);
    gnutls_datum_t certDatum = {reinterpret_cast<unsigned char*>(const_cast<char*>(cert.data())),
                                static_cast<unsigned>(cert.size())};
    gnutls_datum_t keyDatum = {reinterpret_cast<unsigned char*>(const_cast<char*>(key)),
                               static_cast<unsigned>(strlen(key))};
    const int result = gnutls_certificate_set_x509_key_mem2(credentials, &certDatum, &keyDatum, GNUTLS_X509_FMT_PEM,
                                                            nullptr, 0);
    gnutls_certificate_free_credentials(credentials);
    return result < 0 ? result : 0;
}

std::vector<std::vector<uint16_t>> storedRows() {
    std::vector<std::vector<uint16_t>> rows(9);
    for (int row = 0; row < 9; ++row) rows[row].assign(keySourceTable + row * 9, keySourceTable + row * 9 + 9);
    return rows;
}

std::string keyHex(const std::vector<std::vector<uint16_t>>& rows, int rowCount, uint32_t seed) {
    const uint16_t* pointers[9];
    for (int row = 0; row < 9; ++row) pointers[row] = rows[row].data();
    char* hex = deriveKeyHex(pointers, rowCount, seed);
    std::string text = hex ? hex : "";
    free(hex);
    return text;
}

std::string expectedKeyHex() {
    std::string hex = readWholeFile(besideTest(L"serverKeyCheck.hex"));
    hex.erase(std::remove_if(hex.begin(), hex.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
              hex.end());
    std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return std::toupper(static_cast<unsigned char>(c)); });
    return hex;
}

TEST(ServerKeyTest, KeySourceRebuildsTheBuildsKeyFromItsStoredInput) {
    const std::string expected = expectedKeyHex();
    ASSERT_EQ(expected.size(), 64u);
    EXPECT_EQ(keyHex(storedRows(), 9, keySourceSeed), expected);
    EXPECT_NE(keyHex(storedRows(), 9, keySourceSeed ^ 1), expected) << "the seed takes part";

    std::vector<std::vector<uint16_t>> changed = storedRows();
    bool anyDiffers = false;
    for (int cell = 0; cell < 81 && !anyDiffers; ++cell) {
        changed[cell / 9][cell % 9] ^= 0x00FF;
        anyDiffers = keyHex(changed, 9, keySourceSeed) != expected;
        changed[cell / 9][cell % 9] ^= 0x00FF;
    }
    EXPECT_TRUE(anyDiffers) << "the table takes part";

    EXPECT_EQ(keyHex(storedRows(), 8, keySourceSeed), "") << "nine rows or nothing";
    const uint16_t* withHole[9] = {};
    EXPECT_EQ(deriveKeyHex(withHole, 9, keySourceSeed), nullptr);
    EXPECT_EQ(deriveKeyHex(nullptr, 9, keySourceSeed), nullptr);
}

TEST(ServerKeyTest, AesKeyIsNotAConstantOfTheProgram) {
    const std::string hex = expectedKeyHex();
    ASSERT_EQ(hex.size(), 64u);
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::string lower = hex;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(static_cast<unsigned char>(c)); });

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string image = readWholeFile(self);
    ASSERT_GT(image.size(), 100000u);
    EXPECT_EQ(image.find(bytes), std::string::npos);
    EXPECT_EQ(image.find(hex), std::string::npos);
    EXPECT_EQ(image.find(lower), std::string::npos);
    // Not even half of it in a row.
    EXPECT_EQ(image.find(bytes.substr(0, 16)), std::string::npos);
    EXPECT_EQ(image.find(bytes.substr(16, 16)), std::string::npos);
}

TEST(ServerKeyTest, EachWindowsGetsTheKeyOfItsCertificate) {
    const std::string current = certificate(L"data.dat");
    const std::string oldWindows = certificate(L"data_xp.dat");
    const struct {
        uint32_t flags;
        bool old;
    } cases[] = {
        {0, true},                             // not identified
        {osWindowsXP | os32Bit, true},
        {osWindowsXPx64 | os64Bit, false},
        {osWindowsServer2003 | os32Bit, false},
        {osWindows7 | os32Bit, false},
        {osWindows10 | os64Bit, false},
        {osWindows11 | os64Bit, false},
        {osWindowsServer2016 | os64Bit, false},
    };
    for (const auto& c : cases) {
        KeyTextHolder key(decipherServerKey(c.flags));
        ASSERT_TRUE(key) << std::hex << c.flags;
        EXPECT_EQ(std::string(key.get()).rfind(c.old ? "-----BEGIN PRIVATE KEY-----" : "-----BEGIN EC PRIVATE KEY-----", 0),
                  0u)
            << std::hex << c.flags;
        EXPECT_EQ(loadPair(c.old ? oldWindows : current, key.get()), 0) << std::hex << c.flags;
        EXPECT_NE(loadPair(c.old ? current : oldWindows, key.get()), 0) << std::hex << c.flags;
    }
    EXPECT_EQ(serverKeyOldWindowsLength, 3296u);
    EXPECT_EQ(serverKeyCurrentWindowsLength, 320u);
}

TEST(ServerKeyTest, GetKeyFollowsTheRunningWindows) {
    KeyTextHolder running(getKey());
    KeyTextHolder chosen(decipherServerKey(getOSVersionFlags()));
    ASSERT_TRUE(running);
    ASSERT_TRUE(chosen);
    EXPECT_STREQ(running.get(), chosen.get());
}

// Records every wipe of the key source's wipe routine.
struct Wipe {
    size_t length;
    bool allZero;
};
std::vector<Wipe> wipes;

void recordWipe(const char* wiped, size_t length) {
    wipes.push_back({length, std::all_of(wiped, wiped + length, [](char c) { return c == 0; })});
}

class KeyWipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            KeyTextHolder key(getKey());
            ASSERT_TRUE(key);
            keyLength = strlen(key.get());
        }
        wipes.clear();
        keyWipeObserver = recordWipe;
    }
    void TearDown() override { keyWipeObserver = nullptr; }

    // The wipes of the hex key (64 digits) and of the key text.
    bool wipedHexAndKeyText() const {
        bool hex = false, text = false;
        for (const Wipe& wipe : wipes) {
            if (!wipe.allZero) return false;
            hex = hex || wipe.length == 64;
            text = text || wipe.length == keyLength;
        }
        return hex && text;
    }
    size_t keyLength = 0;
};

TEST_F(KeyWipeTest, NormalStartWipesTheKeyText) {
    readPortList("port=47111 47112 47113");
    const std::string cert = certificate(L"data.dat");
    const std::wstring probe = besideTest(L"probe.txt");
    EXPECT_GT(startHttpsFront(cert.c_str(), probe.c_str()), 0);
    stopDaemons();
    EXPECT_TRUE(wipedHexAndKeyText());
    EXPECT_EQ(wipes.size(), 2u);
}

TEST_F(KeyWipeTest, FailedStartAfterGetKeyWipesTheKeyText) {
    // The other Windows' certificate does not match the key: no daemon starts.
    readPortList("port=47114 47115 47116");
    const std::string cert = certificate(L"data_xp.dat");
    const std::wstring probe = besideTest(L"probe.txt");
    EXPECT_EQ(startHttpsFront(cert.c_str(), probe.c_str()), 0);
    stopDaemons();
    EXPECT_TRUE(wipedHexAndKeyText());
    EXPECT_EQ(wipes.size(), 2u);
}

TEST_F(KeyWipeTest, ExceptionWhileHeldWipesTheKeyText) {
    EXPECT_THROW(
        {
            KeyTextHolder key(getKey());
            ASSERT_TRUE(key);
            throw std::runtime_error("start-up failed");
        },
        std::runtime_error);
    EXPECT_TRUE(wipedHexAndKeyText());
}

}  // namespace
