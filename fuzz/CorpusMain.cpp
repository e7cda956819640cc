// Runs a fuzz target's input function over every file of the folders named on the command line, as
// an ordinary test: a folder that is missing or holds no file fails the run, and so does any input
// that the reader does not survive (a sanitizer report, an exception, a crash).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s corpus-folder...\n", argv[0]);
        return 2;
    }
    size_t inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path folder = argv[i];
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "the corpus folder %s is missing\n", folder.c_str());
            return 1;
        }
        size_t here = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.eof() && in.fail()) {
                std::fprintf(stderr, "can not read %s\n", entry.path().c_str());
                return 1;
            }
            // A copy of exactly the file's size, so that a read past its end is caught.
            std::vector<uint8_t> input(bytes.begin(), bytes.end());
            static const uint8_t kNone = 0;
            LLVMFuzzerTestOneInput(input.empty() ? &kNone : input.data(), input.size());
            ++here;
        }
        if (here == 0) {
            std::fprintf(stderr, "the corpus folder %s holds no input\n", folder.c_str());
            return 1;
        }
        inputs += here;
    }
    std::printf("%zu inputs read\n", inputs);
    return 0;
}
