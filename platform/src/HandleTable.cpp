#include "HandleTable.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace orvex_platform::detail {
namespace {

class HandleTable {
public:
    HANDLE add(HandleObject object) {
        const std::lock_guard<std::mutex> lock(mutex);
        // Like Windows, hand out multiples of four; never 0 or the invalid value.
        nextId += 4;
        entries.emplace(nextId, std::move(object));
        return reinterpret_cast<HANDLE>(nextId);
    }

    template <typename Kind> bool change(HANDLE handle, const std::function<void(Kind&)>& change) {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto it = entries.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == entries.end() || !std::holds_alternative<Kind>(it->second)) {
            return false;
        }
        change(std::get<Kind>(it->second));
        return true;
    }

    std::optional<HandleObject> remove(HANDLE handle, bool search) {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto it = entries.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == entries.end() || std::holds_alternative<FileSearch>(it->second) != search) {
            return std::nullopt;
        }
        HandleObject removed = std::move(it->second);
        entries.erase(it);
        return removed;
    }

private:
    std::mutex mutex;
    std::map<std::uintptr_t, HandleObject> entries;
    std::uintptr_t nextId = 0;
};

HandleTable& table() {
    static HandleTable handles;
    return handles;
}

} // namespace

HANDLE addHandle(HandleObject object) {
    return table().add(std::move(object));
}

std::optional<OpenFile> fileOf(HANDLE handle) {
    std::optional<OpenFile> file;
    table().change<OpenFile>(handle, [&](OpenFile& open) { file = open; });
    return file;
}

template <typename Kind> bool changeObject(HANDLE handle, const std::function<void(Kind&)>& change) {
    return table().change<Kind>(handle, change);
}

template bool changeObject<FileSearch>(HANDLE, const std::function<void(FileSearch&)>&);
template bool changeObject<NamedMutex>(HANDLE, const std::function<void(NamedMutex&)>&);
template bool changeObject<ProcessObject>(HANDLE, const std::function<void(ProcessObject&)>&);

std::optional<HandleObject> removeHandle(HANDLE handle, bool search) {
    return table().remove(handle, search);
}

} // namespace orvex_platform::detail
