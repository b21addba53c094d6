/*
 * Finds a named data file along an ordered list of folders, where the first folder holding it
 * wins. Each folder is tried with the exact name first, and only when anyCase is set is its
 * listing scanned for a name that differs in letter case. Every filesystem call takes an
 * error_code, so a folder that is missing or unreadable gives no match rather than an exception.
 */
#include "platform/files/data_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace velmor {
namespace fs = std::filesystem;

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
               // values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> FindIn(const std::string& folder, const std::string& name, bool anyCase) {
    std::error_code ec;
    fs::path exact = fs::path(folder) / name;
    // The exact name is tried first, so the common case needs no directory scan.
    if (fs::is_regular_file(exact, ec)) return exact.string();
    if (!anyCase) return std::nullopt;
    // Iteration stops at the first error, keeping any match found before it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameIgnoringCase(it->path().filename().string(), name) && it->is_regular_file(ec))
            return it->path().string();
    }
    return std::nullopt;
}
}  // namespace

std::string DataBesideProgram(const std::string& programPath) {
    std::error_code ec;
    fs::path program = fs::weakly_canonical(programPath, ec);
    if (ec || programPath.empty()) return {};
    // Two levels up from the program: /usr/local/bin/velmor gives /usr/local/share/velmor.
    return (program.parent_path().parent_path() / "share" / "velmor").string();
}

std::vector<std::string> DataSearchPath(const std::string& dataDir) {
    std::vector<std::string> path{"."};
    if (!dataDir.empty()) path.push_back(dataDir);
    // Where this program was installed, so that a copy under another prefix (DESTDIR, a
    // user's own prefix) finds its own data first.
    std::error_code ec;
    // When /proc/self/exe cannot be read, ec is set and this folder is left out of the path.
    std::string beside = DataBesideProgram(fs::read_symlink("/proc/self/exe", ec).string());
    if (!ec && !beside.empty()) path.push_back(beside);
#ifdef VELMOR_INSTALL_DATADIR
    path.emplace_back(VELMOR_INSTALL_DATADIR);
#endif
#ifdef VELMOR_BUILD_DATADIR
    path.emplace_back(VELMOR_BUILD_DATADIR);
#endif
    return path;
}

std::optional<std::string> FindDataFile(const std::string& name, const std::string& dataDir, bool anyCase) {
    for (const auto& folder : DataSearchPath(dataDir))
        if (auto found = FindIn(folder, name, anyCase)) return found;
    return std::nullopt;
}

}  // namespace velmor
