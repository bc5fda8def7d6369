#pragma once
// A content folder of the fuzz targets' own, in memory-backed temporary storage when there is some: the fixture
// files a target needs are copied in once, and each input is written over the file the target loads.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fuzz {

inline std::filesystem::path makeContentDir(const std::filesystem::path& fixtures) {
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ridgeshot-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary content folder");
    }
    const fs::path dir = pattern;
    fs::copy(fixtures, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    return dir;
}

inline void writeInput(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
