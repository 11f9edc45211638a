#pragma once
// Keeps other exports to the same document out while this one puts right
// what an interrupted export left and moves its own files into place, so
// that two exports never move their side files and documents in turns. A
// named mutex of the system, which the system frees when its owner ends,
// however it ends: a killed export never blocks the next one.

#include "plugin/UniqueHandle.h"

#include <string>

class ExportLock {
public:
    // Waits for the document's mutex.
    explicit ExportLock(const std::string& documentTarget);
    ~ExportLock();
    ExportLock(const ExportLock&) = delete;
    ExportLock& operator=(const ExportLock&) = delete;

    // False (with the reason) when another export held the document for
    // longer than any export needs to move its files.
    bool mayGoOn() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    UniqueHandle mutex_;
    bool owned_ = false;
    std::string failure_;
};
