#include "session/Project.h"

#include <orvex_host/Session.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace orvex_host {

namespace {

const char* const kWorkspaceFile = "workspace.mel";
// The source-images rule of a project whose workspace sets none.
const char* const kDefaultSourceImages = "sourceimages";

// The folders from the scene's own folder up to the first component of its
// name, nearest first, each ending in '/'. A name without '/' lives in the
// working directory, written as "./".
std::vector<std::string> candidateFolders(std::string name) {
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::vector<std::string> folders;
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        folders.push_back("./");
        return folders;
    }
    for (;;) {
        folders.push_back(name.substr(0, slash + 1));
        if (slash == 0) {
            break;
        }
        size_t up = name.rfind('/', slash - 1);
        if (up == std::string::npos) {
            break;
        }
        slash = up;
    }
    return folders;
}

// The value of the last "workspace -fr "sourceImages" "..."" statement, one
// statement per line as the host writes the file; "sourceimages" when the
// file sets no such rule.
std::string sourceImagesRule(const std::string& workspaceFile) {
    std::string rule = kDefaultSourceImages;
    std::ifstream in(workspaceFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> words;
        std::string error;
        if (!tokenizeCommand(line, words, error) || words.size() != 4 || words[0] != "workspace") {
            continue;
        }
        if ((words[1] == "-fr" || words[1] == "-fileRule") && words[2] == "sourceImages") {
            rule = words[3];
        }
    }
    return rule;
}

} // namespace

bool findProject(const std::string& sceneName, Project& project) {
    if (sceneName.empty()) {
        return false;
    }
    for (const std::string& folder : candidateFolders(sceneName)) {
        std::error_code ec;
        const std::string file = folder + kWorkspaceFile;
        if (std::filesystem::is_regular_file(file, ec)) {
            project.root = folder;
            project.sourceImages = sourceImagesRule(file);
            return true;
        }
    }
    return false;
}

namespace {

// The folder that holds the host's own application folder ("maya"): the
// home folder, taken from HOME so that a test can put it where it likes. On
// Windows, without a HOME, the host takes the user's documents folder
// (knowledge of the host rather than its documentation). Without either the
// folders hang below the root. With '/' separators and a closing one.
std::string applicationParent() {
    std::string root;
    if (const char* home = std::getenv("HOME")) {
        root = home;
    }
#if defined(_WIN32)
    const char* profile = std::getenv("USERPROFILE");
    if (root.empty() && profile != nullptr && *profile != '\0') {
        root = std::string(profile) + "/Documents";
    }
    std::replace(root.begin(), root.end(), '\\', '/');
#endif
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    return root;
}

} // namespace

Project defaultProject() {
    // The host keeps its default project in the user's own application
    // folder and makes it current at startup, before any scene is opened.
    return Project{applicationParent() + "maya/projects/default/", kDefaultSourceImages};
}

} // namespace orvex_host
