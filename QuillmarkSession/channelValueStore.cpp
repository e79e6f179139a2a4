// The channel value store (see channelValueStore.h).
#include "QuillmarkSession/channelValueStore.h"

#include <strings.h>

#include <cstdlib>
#include <ctime>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/url/urlAllowList.h"

namespace {
const char sourceName[] = "QuillmarkValue";

int64_t systemClock() { return static_cast<int64_t>(time(nullptr)); }

int findChannel(const char* inputChannel) {
    for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) {
        if (channelValues[i].channel != nullptr && strcasecmp(channelValues[i].channel, inputChannel) == 0) return i;
    }
    return -1;
}

int findEmptyEntry() {
    for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) {
        if (channelValues[i].channel == nullptr) return i;
    }
    return -1;
}

// Clears every entry that has expired or has no time-out; the highest index
// cleared, or -1.
int clearExpiredEntries(int64_t inputNow) {
    int cleared = -1;
    for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) {
        if (channelValues[i].expiry < inputNow) {
            ResetChannelValue(i);
            cleared = i;
        }
    }
    return cleared;
}

// Every read starts from the locked state with only this entry's list, and
// leaves no list behind.
bool originAllowed(const char* inputDomainList, const char* inputOrigin) {
    urlUnlocked = false;
    urlCheckList.clear();
    setUnlockURL(inputDomainList);
    // An empty list (or one of separators and blanks only) admits no page.
    if (!urlCheckList.empty()) unlock(inputOrigin);
    bool allowed = urlUnlocked;
    urlCheckList.clear();
    urlUnlocked = false;
    return allowed;
}
}  // namespace

ChannelValue channelValues[CHANNEL_VALUE_COUNT];
int64_t (*channelValueClock)() = systemClock;
unsigned char* (*channelValueCipher)(const char* inputText, int32_t* outputLength) = aesCbcEncrypt;

void ResetChannelValue(int inputIndex) {
    if (inputIndex < 0 || inputIndex >= CHANNEL_VALUE_COUNT) return;
    ChannelValue& entry = channelValues[inputIndex];
    free(entry.channel);
    free(entry.domainList);
    free(entry.value);
    entry = ChannelValue{};
}

int32_t SetChannelValue(const char* inputChannel, const char* inputDomainList, int32_t inputTimeoutMinutes,
                        const char* inputValue) {
    if (inputChannel == nullptr) {
        reportNullParameter("channel", sourceName, __LINE__);
        return 61005;
    }
    if (inputDomainList == nullptr) {
        reportNullParameter("domain_list", sourceName, __LINE__);
        return 61005;
    }
    if (inputValue == nullptr) {
        reportNullParameter("value", sourceName, __LINE__);
        return 61005;
    }
    if (inputTimeoutMinutes < 0) return 61005;

    // Enciphered before any entry is touched, so a failure changes nothing.
    int32_t cipherLength = 0;
    unsigned char* cipher = channelValueCipher(inputValue, &cipherLength);
    if (cipher == nullptr) {
        reportAllocationFailure(sourceName, __LINE__);
        return 61001;
    }
    char* domainList = dupString(inputDomainList);
    if (domainList == nullptr) {
        reportAllocationFailure(sourceName, __LINE__);
        free(cipher);
        return 61001;
    }

    int64_t now = channelValueClock();
    int index = findChannel(inputChannel);
    if (index == -1) {
        char* channel = dupString(inputChannel);
        if (channel == nullptr) {
            reportAllocationFailure(sourceName, __LINE__);
            free(domainList);
            free(cipher);
            return 61001;
        }
        index = findEmptyEntry();
        if (index == -1) index = clearExpiredEntries(now);
        if (index == -1) {
            logWarning("QuillmarkValue: ", "Full");
            free(channel);
            free(domainList);
            free(cipher);
            return 61019;
        }
        channelValues[index].channel = channel;
    }

    ChannelValue& entry = channelValues[index];
    free(entry.domainList);
    entry.domainList = domainList;
    entry.timeoutMinutes = inputTimeoutMinutes;
    entry.expiry = inputTimeoutMinutes == 0 ? 0 : now + static_cast<int64_t>(inputTimeoutMinutes) * 60;
    free(entry.value);
    entry.value = cipher;
    entry.valueLength = static_cast<uint32_t>(cipherLength);
    return 0;
}

char* GetChannelValue(const char* inputChannel, const char* inputOrigin) {
    char* empty = dupString("");
    if (empty == nullptr) {
        reportAllocationFailure(sourceName, __LINE__);
        return nullptr;
    }
    if (inputChannel == nullptr) {
        reportNullParameter("channel", sourceName, __LINE__);
        return empty;
    }
    if (inputOrigin == nullptr) {
        reportNullParameter("domain", sourceName, __LINE__);
        return empty;
    }
    int index = findChannel(inputChannel);
    if (index == -1) {
        logWarning("QuillmarkValue no current channel", inputChannel);
        return empty;
    }
    ChannelValue& entry = channelValues[index];
    if (!originAllowed(entry.domainList, inputOrigin)) {
        logWarning("QuillmarkValue url check fail", inputOrigin);
        return empty;
    }

    if (entry.expiry == 0) {
        logNormal("QuillmarkValue: ", "No expired time");
    } else {
        int64_t now = channelValueClock();
        logNormalInt("QuillmarkValue current_time: ", static_cast<int32_t>(now));
        if (now > entry.expiry) {
            logWarning("QuillmarkValue: ", "Timeout");
            logWarningInt("QuillmarkValue expired_time: ", static_cast<int32_t>(entry.expiry));
            return empty;
        }
        entry.expiry = now + static_cast<int64_t>(entry.timeoutMinutes) * 60;
        logNormalInt("QuillmarkValue update expired_time: ", static_cast<int32_t>(entry.expiry));
    }

    if (entry.value == nullptr) return empty;
    free(empty);
    int32_t plainLength = 0;
    unsigned char* plain = aesCbcDecrypt(entry.value, entry.valueLength, aesCbcKey, aesCbcIv, &plainLength);
    if (plain == nullptr) reportAllocationFailure(sourceName, __LINE__);
    return reinterpret_cast<char*>(plain);
}
