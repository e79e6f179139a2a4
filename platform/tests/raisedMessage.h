// The message of what a call raised, for tests of code that reports its
// errors as std::exception.
#pragma once
#include <exception>
#include <string>

// The message of what the call raised, or "" when it raised nothing.
template <class Call>
std::string raised(Call inputCall) {
    try {
        inputCall();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}
