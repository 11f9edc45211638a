// The script commands the exporter runs through MGlobal::executeCommand.
// Only these exact texts are answered; any other text fails, which catches
// a misspelt query at once.

#include "graph/Scene.h"
#include "session/Project.h"
#include "session/SessionState.h"

#include <orvex_host/Session.h>

namespace orvex_host {

bool answerScriptQuery(const std::string& command, std::string& result) {
    const std::string& sceneName = currentScene().settings().sceneName;
    if (command == "file -q -sceneName") {
        result = sceneName;
        return true;
    }
    // The workspace queries answer from the scene's project; a scene in no
    // project (an untitled one, or none found above it) leaves the host's
    // default project current.
    const bool askRoot = command == "workspace -expandName \"\"";
    if (!askRoot && command != "workspace -rte \"sourceImages\"") {
        return false;
    }
    Project project;
    if (!findProject(sceneName, project)) {
        project = defaultProject();
    }
    result = askRoot ? project.root : project.sourceImages;
    return true;
}

} // namespace orvex_host
