#pragma once
// A shared library opened when the game first needs it, not when the process starts: SDL_mixer
// alone brings in some thirty libraries (synthesisers, codecs, sound servers) that a headless run
// or a run that never writes a picture would map and relocate for nothing.
// A library that is not installed is told once in the log; callers carry on without the feature.
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class SharedLibrary {
public:
    // names: the library's file names, tried in turn; feature: what the game loses without it,
    // for the one log line ("sound", "speech", ...).
    SharedLibrary(std::initializer_list<const char*> names, std::string feature);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library and runs bind once (from any thread); bind looks up the symbols with
    // Bind and returns false when one is missing. True when the library and all its symbols are there.
    template <class BindAll>
    bool Open(BindAll bind) {
        std::call_once(once_, [&] {
            if (Load()) ok_ = bind(*this);
            if (!ok_) Missing();
        });
        return ok_;
    }
    bool IsOpen() const { return ok_; }

    // Points fn at the named function; false when the library lacks it.
    template <class F>
    bool Bind(F& fn, const char* symbol) {
        fn = reinterpret_cast<F>(Symbol(symbol));
        return fn != nullptr;
    }

    // The file that was opened, or empty.
    const std::string& Path() const { return path_; }
    // Why it could not be opened (for error messages), or empty.
    const std::string& Failure() const { return failure_; }

private:
    bool Load();
    void* Symbol(const char* symbol);
    void Missing();

    std::vector<std::string> names_;
    std::string feature_;
    std::once_flag once_;
    void* handle_ = nullptr;
    bool ok_ = false;
    std::string path_;
    std::string failure_;
};
