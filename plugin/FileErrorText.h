#pragma once
// The reason a file call failed, in the words an error message uses, and the
// message that reports a file the export could not write.

#include <maya/MStatus.h>

#include <cstdint>
#include <string>

// The text for a Windows error code ("its folder does not exist").
std::string fileErrorText(uint32_t error);

// Shows "orvexExport: Failed to write file (PATH): REASON" and gives
// MS::kFailure.
MStatus reportWriteFailure(const std::string& path, const std::string& reason);
