#pragma once
// A library loaded at run time, the way the host loads a plug-in: with the
// system's own loader (LoadLibraryA and GetProcAddress on Windows, dlopen and
// dlsym elsewhere). The library stays loaded while the object lives.

#include <memory>
#include <string>

namespace orvex_host {

class SharedLibrary {
public:
    // Null with `error` set (the path and the system's reason) when the
    // library cannot be loaded.
    static std::unique_ptr<SharedLibrary> open(const std::string& path, std::string& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported function, or null when the library exports
    // none of that name.
    using Function = void (*)();
    Function function(const char* name) const;
    // The address of an exported data item, or null.
    const void* data(const char* name) const;

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

} // namespace orvex_host
