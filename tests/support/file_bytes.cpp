/*
 * Whole-file reads and writes in binary mode; a file that cannot be opened reads as "".
 */
#include "support/file_bytes.h"

#include <fstream>
#include <sstream>

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
