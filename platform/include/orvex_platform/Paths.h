// How this host stores Windows-style file names.  Everything that opens a
// file by name (the Windows calls of windows.h) goes through nativePath, so
// that all of them land in the same place.
#ifndef ORVEX_PLATFORM_PATHS_H
#define ORVEX_PLATFORM_PATHS_H

#include <string>

namespace orvex_platform {

// The POSIX name for a Windows-style name: every '\' becomes '/', nothing else
// is rewritten, so "D:/out/level.xml" names "./D:/out/level.xml" below the
// working directory and "/tmp/a" stays absolute.  Each component whose exact
// spelling does not exist is replaced by the first entry of its directory (in
// byte order) that matches it when ASCII letters are compared without case;
// from the first component that matches nothing, the rest stays as given.  A
// null name gives empty text.
std::string nativePath(const char* name);

} // namespace orvex_platform

#endif
