#pragma once
// A folder of its own below the system's temporary folder for the files a
// benchmark writes, removed with everything in it when the object goes.

#include <string>

class BenchDirectory {
public:
    explicit BenchDirectory(const std::string& name);
    ~BenchDirectory();
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
