#include "InProcessExport.h"

#include "plugin/OrvexExporter.h"

#include <maya/MFnPlugin.h>

bool exporterRegistered() {
    static const bool registered = [] {
        MObject pluginObject;
        MFnPlugin plugin(pluginObject, "Orvex", "5.0.4", "Any");
        return plugin.registerCommand("OrvexExporter", OrvexExporter::creator) == MS::kSuccess;
    }();
    return registered;
}
