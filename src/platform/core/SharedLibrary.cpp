#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/core/Log.h"

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names, std::string feature)
    : names_(names.begin(), names.end()), feature_(std::move(feature)) {}

bool SharedLibrary::Load() {
    for (const std::string& name : names_) {
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            path_ = name;
            return true;
        }
        if (failure_.empty()) {
            const char* why = dlerror();
            failure_ = why ? why : name + ": cannot open";
        }
    }
    return false;
}

void* SharedLibrary::Symbol(const char* symbol) {
    if (!handle_) return nullptr;
    dlerror();
    void* p = dlsym(handle_, symbol);
    if (!p) {
        const char* why = dlerror();
        failure_ = path_ + " lacks " + symbol + (why ? std::string(" (") + why + ")" : std::string());
    }
    return p;
}

void SharedLibrary::Missing() {
    // The handle stays open if it was found but incomplete: symbols already bound must not dangle,
    // and nothing calls them once ok_ is false.
    Log::Errorf("VESK| {} is not available, the game runs without {}: {}", names_.empty() ? "?" : names_.front(),
                feature_, failure_);
}
