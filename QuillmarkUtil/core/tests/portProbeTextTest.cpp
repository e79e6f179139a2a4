// Reading the saved connection list of the port probe (netstat's format).
#include "QuillmarkUtil/core/portProbe.h"

#include <gtest/gtest.h>

TEST(PortProbeText, AddressMatchesAsWholeWordInActiveStates) {
    struct Case {
        const char* name;
        const char* text;
        const char* address;
        bool inUse;
    };
    const Case cases[] = {
        {"listening local", "  TCP    127.0.0.1:56446        0.0.0.0:0              LISTENING\n",
         "127.0.0.1:56446", true},
        {"established foreign", "  TCP    127.0.0.1:50000        127.0.0.1:56446        ESTABLISHED\n",
         "127.0.0.1:56446", true},
        {"longer port", "  TCP    127.0.0.1:564467       0.0.0.0:0              LISTENING\n",
         "127.0.0.1:56446", false},
        {"time wait", "  TCP    127.0.0.1:56446        127.0.0.1:50000        TIME_WAIT\n",
         "127.0.0.1:56446", false},
        {"state case", "  TCP    127.0.0.1:56446        0.0.0.0:0              listening\r\n",
         "127.0.0.1:56446", true},
        {"three words", "  UDP    127.0.0.1:56446        *:*\n", "127.0.0.1:56446", false},
        {"ipv6", "  TCP    [::1]:56446            [::]:0                 LISTENING\n", "[::1]:56446", true},
        {"second of several lines (CR LF)",
         "  TCP    127.0.0.1:1            0.0.0.0:0              LISTENING\r\n"
         "  TCP    127.0.0.1:56446        0.0.0.0:0              LISTENING\r\n",
         "127.0.0.1:56446", true},
        {"empty", "", "127.0.0.1:56446", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probeTextShowsAddress(c.text, c.address), c.inUse);
    }
}
