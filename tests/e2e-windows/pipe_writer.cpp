// pipe_writer NAME: serves \\.\pipe\NAME to one reader, as a program writing its
// log slowly would: once the reader has come it writes a first number, then stays
// silent until it is ended. An input for a job that never ends by itself.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pipe_writer NAME\n", stderr);
        return 2;
    }
    const std::string name = std::string("\\\\.\\pipe\\") + argv[1];
    HANDLE pipe =
        CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return 1;
    // For the test, which must not hand the pipe's name to anyone before it exists.
    std::puts("ready");
    std::fflush(stdout);
    if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return 1;
    DWORD written = 0;
    WriteFile(pipe, "12345 ", 6, &written, nullptr);
    Sleep(INFINITE);
}
