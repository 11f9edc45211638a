#include "BenchDirectory.h"

#include <unistd.h>

#include <filesystem>

// The process id keeps runs side by side apart.
BenchDirectory::BenchDirectory(const std::string& name)
    : path_((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))).string()) {
    std::filesystem::create_directories(path_);
}

BenchDirectory::~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
