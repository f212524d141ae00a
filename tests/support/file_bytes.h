// Whole files as strings of bytes, for tests that put a file in place or
// compare one afterwards.
#pragma once

#include <string>

// The file's bytes; "" when it cannot be read.
std::string readFile(const std::string& path);

// Replaces the file's contents with `bytes` (creating it if need be).
void writeFile(const std::string& path, const std::string& bytes);
