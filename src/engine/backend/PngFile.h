#pragma once
// Writing pictures as PNG files.
#include <filesystem>
#include <string>

namespace tw::backend {

// Rows top first, RGBA; false (and `error`) when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const unsigned char* rgba,
              std::string& error);

}  // namespace tw::backend
