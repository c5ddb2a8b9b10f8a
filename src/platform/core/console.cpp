#include "platform/core/console.h"

#include <climits>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace quillora::platform {

void SetBinaryStdio() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::vector<std::wstring> WideCommandLine() {
    std::vector<std::wstring> args;
#ifdef _WIN32
    if (int n = 0; LPWSTR* w = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int k = 0; k < n; ++k) args.emplace_back(w[k]);
        LocalFree(w);
    }
#endif
    return args;
}

std::ptrdiff_t ReadAvailable(std::FILE* f, char* buf, std::size_t size) {
#ifdef _WIN32
    const unsigned n = size > INT_MAX ? static_cast<unsigned>(INT_MAX) : static_cast<unsigned>(size);
    return _read(_fileno(f), buf, n);
#else
    for (;;) {
        const ssize_t got = ::read(fileno(f), buf, size);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
#endif
}

std::filesystem::path ExecutableFolder() {
#ifdef _WIN32
    wchar_t buf[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buf, 32768);
    return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p.parent_path();
#endif
}

}  // namespace quillora::platform
