// Bounded copy and append shared by the byte and the UTF-16 text tools: at
// most room - 1 elements are written and element room - 1 is always the
// terminator, so a long source is cut, never run past. Internal to core.
#pragma once
#include <cstddef>
#include <string>

template <class Char>
void boundedTextCopy(Char* output, size_t inputRoom, const Char* inputSource) {
    if (!output || !inputSource || inputRoom == 0) return;
    size_t length = std::char_traits<Char>::length(inputSource);
    size_t count = length + 1 < inputRoom ? length + 1 : inputRoom;
    std::char_traits<Char>::copy(output, inputSource, count);
    output[inputRoom - 1] = Char();
}

// Appends behind the text output already holds; output holds inputRoom elements.
template <class Char>
void boundedTextAppend(Char* output, size_t inputRoom, const Char* inputSource) {
    if (!output || !inputSource || inputRoom == 0) return;
    size_t used = 0;
    while (used < inputRoom - 1 && output[used] != Char()) ++used;
    boundedTextCopy(output + used, inputRoom - used, inputSource);
}
