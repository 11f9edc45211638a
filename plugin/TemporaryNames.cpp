#include "plugin/TemporaryNames.h"

#include <atomic>
#include <windows.h>

namespace {

const char kMarker[] = ".orvex-";
// '~' and eight hexadecimal digits of the hash.
const std::size_t kHashLength = 9;

std::string hashOf(const std::string& name) {
    return "~" + hexDigits(caseFoldedHash(name), 8);
}

// The target's name followed by an ending, shortened when asked to the
// target's own length.
std::string besideTarget(const std::string& target, const std::string& ending, bool shortened) {
    const std::string name = nameAfterFolder(target);
    if (!shortened || name.size() < ending.size() + kHashLength + 1) {
        return target + ending;
    }
    const std::string start = name.substr(0, name.size() - ending.size() - kHashLength);
    return folderOf(target) + start + hashOf(name) + ending;
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the part of an entry's name before its ending stands for the
// target's name: the name itself, or its shortened form.
bool stemStandsFor(const std::string& stem, const std::string& targetName) {
    if (stem == targetName) {
        return true;
    }
    if (stem.size() <= kHashLength || stem.size() > targetName.size()) {
        return false;
    }
    const std::size_t start = stem.size() - kHashLength;
    return stem.compare(start, kHashLength, hashOf(targetName)) == 0 &&
           targetName.compare(0, start, stem, 0, start) == 0;
}

} // namespace

uint64_t caseFoldedHash(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        const char lowered = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(lowered)) * 1099511628211ull;
    }
    return hash;
}

std::string hexDigits(uint64_t value, int digits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        text += kDigits[(value >> shift) & 0xF];
    }
    return text;
}

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string nameAfterFolder(const std::string& path) {
    return path.substr(folderOf(path).size());
}

std::string temporaryName(const std::string& target, const char* kind, uint32_t processId, unsigned serial,
                          bool shortened) {
    return besideTarget(
        target, kMarker + std::string(kind) + "-" + std::to_string(processId) + "-" + std::to_string(serial),
        shortened);
}

std::string uniqueTemporaryName(const std::string& target, const char* kind, bool shortened) {
    static std::atomic<unsigned> counter{0};
    return temporaryName(target, kind, GetCurrentProcessId(), ++counter, shortened);
}

std::string journalName(const std::string& documentTarget, bool shortened) {
    return besideTarget(documentTarget, std::string(kMarker) + "journal", shortened);
}

bool isTemporaryOf(const std::string& entryName, const std::string& targetName, uint32_t& processId) {
    const std::size_t marker = entryName.rfind(kMarker);
    if (marker == std::string::npos) {
        return false;
    }
    // "<kind>-<process id>-<serial>"
    const std::string ending = entryName.substr(marker + sizeof kMarker - 1);
    const std::size_t dash = ending.find('-');
    const std::size_t lastDash = ending.rfind('-');
    if (dash == std::string::npos || lastDash == dash) {
        return false;
    }
    const std::string kind = ending.substr(0, dash);
    const std::string process = ending.substr(dash + 1, lastDash - dash - 1);
    if ((kind != "partial" && kind != "previous") || !isDigits(process) || process.size() > 10 ||
        !isDigits(ending.substr(lastDash + 1)) || !stemStandsFor(entryName.substr(0, marker), targetName)) {
        return false;
    }
    const unsigned long long id = std::stoull(process);
    if (id > 0xFFFFFFFFull) {
        return false;
    }
    processId = static_cast<uint32_t>(id);
    return true;
}

bool mayBeNameTooLong(uint32_t error) {
    return error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_PATH_NOT_FOUND;
}
