// A stand-in web browser for the end-to-end test: registered in the test's Wine
// prefix as the program that opens web addresses, it appends the address it was
// given to a file, one a line, instead of showing it.
//   url_recorder RECORD_FILE ADDRESS

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::FILE* record = std::fopen(argv[1], "ab");
    if (!record) return 1;
    std::fprintf(record, "%s\n", argv[2]);
    return std::fclose(record) == 0 ? 0 : 1;
}
