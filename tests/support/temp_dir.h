/*
 * Makes a fresh temporary directory the current directory for the object's lifetime, then restores
 * the old one and deletes it.
 */
#pragma once
// Runs a test inside a fresh empty directory, which it then removes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/read_file.h"

namespace velmor::test {

class TempDir {
public:
    // old_ is initialised before the directory changes. mkdtemp fills in the XXXXXX of pattern in
    // place.
    TempDir() : old_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        // The old directory is restored before removal, so the process is never left in a deleted
        // directory. The error code keeps the destructor from throwing.
        std::filesystem::current_path(old_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Relative names resolve against the current directory, which is the temporary one while the
    // object lives.
    static void write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& name) { return ReadFileBytes(name); }

private:
    std::filesystem::path old_;
    std::filesystem::path path_;
};

}  // namespace velmor::test
