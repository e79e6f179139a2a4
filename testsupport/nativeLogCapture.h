// The native build's log writers: each line is kept in memory, formatted as the
// front end formats it after its prefix ("[prefix][Normal]message value").
#pragma once
#include <string>
#include <vector>

std::vector<std::string> capturedLogLines();
void clearCapturedLog();
