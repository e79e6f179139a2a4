// The channel value store: up to 16 texts that pages leave under a channel
// name, kept only in memory and enciphered under the key that the session
// layer makes at every start.
//
// Channels are matched without regard to case and keep the spelling of their
// first store. A value with a time-out stays readable while it is read within
// its time-out (each read moves the expiry on). Process-wide and unguarded: used
// only from request processing, one request at a time.
#pragma once
#include <cstdint>

#define CHANNEL_VALUE_COUNT 16

struct ChannelValue {
    char* channel;           // none: the entry is empty
    char* domainList;        // ";"-separated host patterns of the pages that may read
    int32_t timeoutMinutes;  // 0: no time-out
    int64_t expiry;          // seconds since 1970; 0 without a time-out
    unsigned char* value;    // the enciphered value
    uint32_t valueLength;
};

extern ChannelValue channelValues[CHANNEL_VALUE_COUNT];

// The store's clock (seconds since 1970) and cipher; tests replace them.
extern int64_t (*channelValueClock)();
extern unsigned char* (*channelValueCipher)(const char* inputText, int32_t* outputLength);

// 0 when stored; 61005 for a missing argument or a negative time-out; 61019 when
// all 16 entries hold live values; 61001 when the value cannot be enciphered or
// no memory is left, the entries then being as they were.
int32_t SetChannelValue(const char* inputChannel, const char* inputDomainList, int32_t inputTimeoutMinutes,
                        const char* inputValue);
// A new heap text: the value, or "" when this page may not read it, it is not
// stored or it has expired; NULL when it cannot be deciphered.
char* GetChannelValue(const char* inputChannel, const char* inputOrigin);
void ResetChannelValue(int inputIndex);
