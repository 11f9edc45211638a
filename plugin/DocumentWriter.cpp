#include "plugin/DocumentWriter.h"

#include "export/XmlEscape.h"
#include "plugin/ExportLock.h"
#include "plugin/ExportPaths.h"
#include "plugin/FileErrorText.h"
#include "plugin/PairCommit.h"
#include "plugin/PendingFile.h"
#include "plugin/ShapesSideFile.h"

#include <maya/MGlobal.h>

#include <memory>

namespace {

const char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
const char kSchemaLocation[] = "orvex-1.6.xsd";

MStatus reportFailure(const PendingFile& file) {
    return reportWriteFailure(file.targetPath(), file.failure());
}

std::string rootStartTag(const ExportDocument& document) {
    std::string name = sceneBaseName(document.sceneName);
    if (document.sceneName.empty()) {
        name = "untitled";
    }
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n\n<Orvex name=\"" + escapeAttribute(name) +
           "\" version=\"1.6\" xmlns:xsi=\"" + kSchemaInstanceNamespace +
           "\" xsi:noNamespaceSchemaLocation=\"" + kSchemaLocation + "\">\n";
}

// A section's text and its closing line end, written only when switched on.
bool writeSection(PendingFile& file, bool on, const std::string& text) {
    return !on || (file.writeText(text) && file.writeText("\n"));
}

// The document written piece by piece, so that no piece is copied into a
// second text as big as the whole.
bool writeDocumentText(PendingFile& file, const ExportDocument& document,
                       const std::string& shapesAttribute) {
    return file.writeText(rootStartTag(document)) && writeSection(file, true, document.filesAndMaterials) &&
           file.writeText("  <Shapes ") && file.writeText(shapesAttribute) &&
           file.writeText(">\n  </Shapes>\n\n") &&
           writeSection(file, document.writeDynamics, document.dynamics) &&
           writeSection(file, true, document.scene) &&
           writeSection(file, document.writeAnimation, document.animation) &&
           writeSection(file, document.writeUserAttributes, document.userAttributes) &&
           file.writeText("</Orvex>\n") && file.close();
}

MStatus examineBoth(PendingFile& documentFile, PendingFile* sideFile) {
    if (!documentFile.examine()) {
        return reportFailure(documentFile);
    }
    if (sideFile && !sideFile->examine()) {
        return reportFailure(*sideFile);
    }
    return MS::kSuccess;
}

// Looks at both targets before anything is written.
MStatus examineTargets(PendingFile& documentFile, PendingFile* sideFile) {
    if (!examineBoth(documentFile, sideFile)) {
        return MS::kFailure;
    }
    if (!sideFile || !sideFile->isSameFileAs(documentFile)) {
        return MS::kSuccess;
    }
    // Another export to this document may have moved its pair into place
    // between the two looks, and a file it replaced may have handed its
    // number on to one it created since: look again while no export to the
    // document can move files.
    const ExportLock lock(documentFile.replacedName());
    if (!lock.mayGoOn()) {
        return reportWriteFailure(documentFile.targetPath(), lock.failure());
    }
    if (!examineBoth(documentFile, sideFile)) {
        return MS::kFailure;
    }
    if (sideFile->isSameFileAs(documentFile)) {
        return reportWriteFailure(sideFile->targetPath(), "it is the document itself");
    }
    return MS::kSuccess;
}

// Opens both outputs before either is changed: a target written in place is
// emptied only once the other output is open too.
MStatus createOutputs(PendingFile& documentFile, PendingFile* sideFile) {
    if (!documentFile.create()) {
        return reportFailure(documentFile);
    }
    if (sideFile && !sideFile->create()) {
        return reportFailure(*sideFile);
    }
    if (!documentFile.beginWriting()) {
        return reportFailure(documentFile);
    }
    if (sideFile && !sideFile->beginWriting()) {
        return reportFailure(*sideFile);
    }
    return MS::kSuccess;
}

} // namespace

MStatus writeDocument(const ExportDocument& document, std::vector<ShapeBlob>& shapeBlobs) {
    // The blobs are freed when this function returns, on every path.
    std::vector<ShapeBlob> blobs = std::move(shapeBlobs);
    shapeBlobs.clear();

    PendingFile documentFile(document.outputPath);
    std::unique_ptr<PendingFile> sideFile;
    if (!blobs.empty()) {
        sideFile = std::make_unique<PendingFile>(sideFilePath(document.outputPath));
    }
    if (!examineTargets(documentFile, sideFile.get())) {
        return MS::kFailure;
    }
    InterruptedExport earlier;
    const std::string sideTarget = sideFile ? sideFile->replacedName() : sideFilePath(document.outputPath);
    if (!prepareTargets(documentFile, sideTarget, earlier) || !createOutputs(documentFile, sideFile.get())) {
        return MS::kFailure;
    }
    std::string shapesAttribute;
    if (sideFile) {
        shapesAttribute = shapesFileAttribute(sideFile->targetPath());
        if (!writeShapesSideFile(*sideFile, blobs)) {
            return reportFailure(*sideFile);
        }
    }
    if (!writeDocumentText(documentFile, document, shapesAttribute)) {
        return reportFailure(documentFile);
    }
    if (!commitPair(documentFile, sideFile.get(), earlier)) {
        return MS::kFailure;
    }
    MGlobal::displayInfo("done.");
    return MS::kSuccess;
}
