// The front's decisions that need no connection: the TLS protocol verdict, the
// Host rule, the origin rebuilt from the referer, the IPv4 accept policy, the
// "Parameter" body limit and the port list.
#include "Quillmark/connectionState.h"
#include "Quillmark/httpsFront.h"
#include "Quillmark/portList.h"
#include "Quillmark/requestChecks.h"
#include "testsupport/logFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct ProtocolCase {
    int protocol;
    TlsVerdict verdict;
    const char* name;
};

TEST(FrontChecksTest, TlsProtocolNumbersGiveTheirVerdict) {
    const ProtocolCase cases[] = {
        {2, TlsVerdict::insecure, "TLS 1.0"},  {3, TlsVerdict::insecure, "TLS 1.1"},
        {4, TlsVerdict::accepted, "TLS 1.2"},  {5, TlsVerdict::accepted, "TLS 1.3"},
        {200, TlsVerdict::accepted, "DTLS 0.9"}, {201, TlsVerdict::accepted, "DTLS 1.0"},
        {202, TlsVerdict::accepted, "DTLS 1.2"}, {1, TlsVerdict::unknown, nullptr},
        {0, TlsVerdict::unknown, nullptr},     {6, TlsVerdict::unknown, nullptr},
        {203, TlsVerdict::unknown, nullptr},   {0xff, TlsVerdict::unknown, nullptr},
    };
    for (const ProtocolCase& c : cases) {
        const char* name = "untouched";
        EXPECT_EQ(classifyTlsProtocol(c.protocol, &name), c.verdict) << c.protocol;
        if (c.name) {
            EXPECT_STREQ(name, c.name) << c.protocol;
        } else {
            EXPECT_EQ(name, nullptr) << c.protocol;
        }
    }
}

TEST(FrontChecksTest, HostMustNameTheLoopbackWithAPort) {
    const struct {
        const char* host;
        bool accepted;
    } cases[] = {
        {"localhost:56446", true},
        {"127.0.0.1:56546", true},
        {"localhost:", true},  // the rule asks only for the colon
        {"localhost", false},
        {"127.0.0.1", false},
        {"[::1]:56446", false},
        {"LOCALHOST:56446", false},
        {"localhost.example.com:443", false},
        {"127.0.0.10:56446", false},
        {" localhost:56446", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostIsLoopback(c.host), c.accepted) << (c.host ? c.host : "(null)");
    }
}

TEST(FrontChecksTest, OriginIsRebuiltFromTheFirstThreeRefererPieces) {
    const struct {
        const char* referer;
        const char* origin;  // NULL: no usable referer
    } cases[] = {
        {"https://bank.example:8443/sign/page.html?x=1", "https://bank.example:8443"},
        {"http://localhost:3000/", "http://localhost:3000"},
        {"https://bank.example", "https://bank.example"},
        {"a//", "a//"},  // three pieces, two of them empty
        {"https:/bank.example", nullptr},
        {"bank.example", nullptr},
        {"null", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        char* origin = originFromReferer(c.referer);
        if (c.origin) {
            ASSERT_NE(origin, nullptr) << c.referer;
            EXPECT_STREQ(origin, c.origin);
        } else {
            EXPECT_EQ(origin, nullptr) << (c.referer ? c.referer : "(null)");
        }
        free(origin);
    }
}

TEST(FrontChecksTest, OnlyAbsentEmptyOrNullOriginsAreRebuilt) {
    EXPECT_TRUE(originNeedsReferer(nullptr));
    EXPECT_TRUE(originNeedsReferer(""));
    EXPECT_TRUE(originNeedsReferer("null"));
    EXPECT_FALSE(originNeedsReferer("NULL"));
    EXPECT_FALSE(originNeedsReferer("https://bank.example"));
}

sockaddr_in ipv4Address(const char* dotted, uint16_t port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = inet_addr(dotted);
    return address;
}

TEST(FrontChecksTest, AcceptPolicyTakesOnly127001AndLogsOthers) {
    LogFixture log;
    ASSERT_TRUE(log.enable());
    const struct {
        const char* address;
        MHD_Result result;
        const char* logged;  // the address text of the refusal
    } cases[] = {
        {"127.0.0.1", MHD_YES, nullptr},
        // port 5000 = 0x13 0x88; bytes are written as signed numbers
        {"127.0.0.2", MHD_NO, "Illegal connection ip: 19.-120.127.0.0.2.0.0.0.0.0.0.0.0"},
        {"192.168.1.200", MHD_NO, "Illegal connection ip: 19.-120.-64.-88.1.-56.0.0.0.0.0.0.0.0"},
    };
    for (const auto& c : cases) {
        const sockaddr_in address = ipv4Address(c.address, 5000);
        EXPECT_EQ(AcceptLoopbackOnly(nullptr, reinterpret_cast<const sockaddr*>(&address), sizeof address), c.result)
            << c.address;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
    }
    EXPECT_EQ(log.linesContaining("Illegal connection ip: ").size(), 2u);
}

TEST(FrontChecksTest, ParameterPiecesJoinUpToTheirFirstNul) {
    ConnectionState state;
    EXPECT_TRUE(appendParameterPiece(state, "eyJh", 4));
    EXPECT_TRUE(appendParameterPiece(state, "Ijoi\0junk", 9));
    EXPECT_TRUE(appendParameterPiece(state, nullptr, 0));
    EXPECT_TRUE(appendParameterPiece(state, "YiJ9", 4));
    EXPECT_EQ(state.body, "eyJhIjoiYiJ9");
}

TEST(FrontChecksTest, ParameterBodyStopsAtItsLimit) {
    LogFixture log;
    ASSERT_TRUE(log.enable());
    const std::string piece(1 << 20, 'A');
    ConnectionState state;
    for (size_t i = 0; i < parameterBodyLimit / piece.size(); ++i) {
        ASSERT_TRUE(appendParameterPiece(state, piece.data(), piece.size()));
    }
    EXPECT_EQ(state.body.size(), parameterBodyLimit);
    EXPECT_TRUE(appendParameterPiece(state, "", 0));  // nothing to add is still within it
    EXPECT_FALSE(state.bodyRefused);

    EXPECT_FALSE(appendParameterPiece(state, "A", 1));
    EXPECT_TRUE(state.bodyRefused);
    EXPECT_TRUE(state.body.empty());
    EXPECT_EQ(state.body.capacity() < piece.size(), true) << "the refused body's memory is given back";
    EXPECT_FALSE(appendParameterPiece(state, "A", 1)) << "a refused body stays refused";
    EXPECT_TRUE(log.contains("Parameter too long, connection closed: "));
}

TEST(FrontChecksTest, PortListIsReadFromItsText) {
    LogFixture log;
    ASSERT_TRUE(log.enable());
    readPortList();
    EXPECT_EQ(daemonPorts[0], 56446);
    EXPECT_EQ(daemonPorts[1], 56546);
    EXPECT_EQ(daemonPorts[2], 56646);
    EXPECT_TRUE(log.contains("[Normal] Support port: 56446 56546 56646"));

    readPortList("port=47001 47002");
    EXPECT_EQ(daemonPorts[0], 47001);
    EXPECT_EQ(daemonPorts[1], 47002);
    EXPECT_EQ(daemonPorts[2], 0) << "ports are cleared before the read";
}

}  // namespace
