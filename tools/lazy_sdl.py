#!/usr/bin/env python3
"""Writes src/platform/core/LazySdl.cpp: every SDL and SDL_ttf function the game, its tests and
benchmarks call, defined under its own name and forwarded to the library once it is opened.
Run it again after calling an SDL or SDL_ttf function the game did not call before (the link says
"undefined reference to `SDL_...`"): python3 tools/lazy_sdl.py"""
import glob, os, re, shutil, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADERS = sorted(glob.glob("/usr/include/SDL2/*.h"))
OUT = os.path.join(ROOT, "src/platform/core/LazySdl.cpp")

decls, macros = {}, {}
for h in HEADERS:
    text = open(h, encoding="utf-8", errors="replace").read()
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    for m in re.finditer(r"extern\s+DECLSPEC\s+([^;(]*?)\s*(?:SDLCALL\s+)?((?:SDL|TTF)_\w+)\s*\((.*?)\)\s*((?:SDL_PRINTF_VARARG_FUNC|SDL_SCANF_VARARG_FUNC|SDL_WPRINTF_VARARG_FUNC)\(\d\))?\s*;", text, flags=re.S):
        ret, name, params = " ".join(m.group(1).split()), m.group(2), " ".join(m.group(3).split())
        lib = "Ttf" if name.startswith("TTF_") or os.path.basename(h) == "SDL_ttf.h" else "Sdl"
        decls.setdefault(name, (ret, params, lib))
    for m in re.finditer(r"^\s*#\s*define\s+((?:SDL|TTF)_\w+)(\([^)]*\))?\s+(.*(?:\\\n.*)*)$", text, flags=re.M):
        macros.setdefault(m.group(1), m.group(3))

used = set()
for d in ("src", "tests", "bench"):
    for f in glob.glob(os.path.join(ROOT, d, "**/*.*"), recursive=True):
        if f == OUT or not f.endswith((".cpp", ".h")):
            continue
        used |= set(re.findall(r"\b((?:SDL|TTF)_\w+)\s*\(", open(f, encoding="utf-8", errors="replace").read()))
        used |= set(re.findall(r"\b((?:SDL|TTF)_\w+)\b", open(f, encoding="utf-8", errors="replace").read())) & set(macros)

names, seen = set(), set()
def visit(n):
    if n in seen:
        return
    seen.add(n)
    if n in decls:
        names.add(n)
    if n in macros:
        for inner in re.findall(r"\b((?:SDL|TTF)_\w+)\b", macros[n]):
            visit(inner)
for n in used:
    visit(n)

def arg_names(params):
    if params in ("void", ""):
        return []
    out, depth, cur = [], 0, ""
    for ch in params:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur); cur = ""
        else:
            cur += ch
    out.append(cur)
    result = []
    for p in out:
        p = re.sub(r"\[.*?\]", "", p.strip())
        if p == "...":
            result.append("...")
            continue
        fp = re.search(r"\(\s*\*\s*(\w+)\s*\)", p)
        result.append(fp.group(1) if fp else re.findall(r"\w+", p)[-1])
    return result

lines = []
for n in sorted(names):
    ret, params, lib = decls[n]
    args = arg_names(params)
    if "..." in args:
        # Only formatted-message functions take "...": the message is formatted here.
        fixed = args[:-1]
        assert fixed and fixed[-1] == "fmt", n
        call = ", ".join(fixed[:-1] + ['"%s"', "text.c_str()"])
        lines.append(f"{ret} SDLCALL {n}({params}) {{\n"
                     f"    std::va_list ap;\n    va_start(ap, fmt);\n    const std::string text = Format(fmt, ap);\n    va_end(ap);\n"
                     f"    return TUMBRIX_REAL({lib}, {n})({call});\n}}\n")
    else:
        lines.append(f"{ret} SDLCALL {n}({params}) {{ return TUMBRIX_REAL({lib}, {n})({', '.join(args)}); }}\n")

head = '''// SDL and SDL_ttf are opened when the game first calls them, not when the process starts: together
// they bring some fifty libraries (the window systems, sound servers, fonts and text shaping) that a
// headless run, which draws nothing, would map and relocate for nothing. Each function the game
// calls is defined here under its own name (the headers check each signature) and goes to the
// library, bound on its first call. Written by tools/lazy_sdl.py: run it again after calling an
// SDL or SDL_ttf function the game did not call before (the link names it).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/SharedLibrary.h"

namespace {
SharedLibrary& Sdl() {
    static SharedLibrary lib({"libSDL2-2.0.so.0", "libSDL2.so"}, "a window, input or pictures");
    return lib;
}
SharedLibrary& Ttf() {
    static SharedLibrary lib({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "text");
    return lib;
}

// The game cannot go on without these libraries (the package depends on them): it says which is
// missing, once, and ends.
template <class F>
F Bound(SharedLibrary& lib, const char* name) {
    F fn = nullptr;
    if (!lib.Open([](SharedLibrary&) { return true; }) || !lib.Bind(fn, name)) {
        std::fprintf(stderr, "VESK| the game cannot go on without it: %s\\n", lib.Failure().c_str());
        std::exit(1);
    }
    return fn;
}

[[maybe_unused]] std::string Format(const char* fmt, std::va_list ap) {
    std::va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\\0');
    if (n > 0) std::vsnprintf(s.data(), s.size() + 1, fmt, again);
    va_end(again);
    return s;
}
}  // namespace

// The library's function behind the stub, bound on the first call (thread-safe).
template <auto Stub>
decltype(Stub) Real(SharedLibrary& (*lib)(), const char* name) {
    static const decltype(Stub) fn = Bound<decltype(Stub)>(lib(), name);
    return fn;
}
#define TUMBRIX_REAL(lib, name) Real<&::name>(lib, #name)

extern "C" {
'''
open(OUT, "w").write(head + "\n".join(lines) + "}  // extern \"C\"\n")
if shutil.which("clang-format"):
    subprocess.run(["clang-format", "-i", OUT], check=False)
print(f"{OUT}: {len(names)} functions", file=sys.stderr)
