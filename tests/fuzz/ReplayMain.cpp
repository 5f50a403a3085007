// A main for the fuzz targets when libFuzzer is not available (g++ builds):
// feeds every file of the given folders (or the given files) to the target,
// together with truncated and byte-flipped copies of each, so that CI runs a
// short smoke pass of every reader over the seed corpus and over the inputs
// that once crashed it. Each file's name goes to stderr before it is fed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Feed(const std::vector<uint8_t>& bytes)
{
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

// The input itself, every cut of it at a few dozen lengths, and copies with
// one byte changed at spread-out places (deterministic: no seeds to keep).
int Exercise(const std::vector<uint8_t>& input)
{
    int runs = 0;
    Feed(input);
    ++runs;
    const size_t step = input.size() / 40 + 1;
    for (size_t len = 0; len < input.size(); len += step, ++runs)
        Feed(std::vector<uint8_t>(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(len)));
    for (size_t pos = 0; pos < input.size(); pos += step) {
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(input[pos] ^ 0x80)}) {
            std::vector<uint8_t> copy(input);
            copy[pos] = value;
            Feed(copy);
            ++runs;
        }
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int files = 0;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> paths;
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    paths.push_back(entry.path());
        } else {
            paths.emplace_back(argv[i]);
        }
        for (const fs::path& path : paths) {
            // Unbuffered, so that the last name shown before a crash is its input.
            std::fprintf(stderr, "replay: %s\n", path.c_str());
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            runs += Exercise(bytes);
            ++files;
        }
    }
    std::printf("%d inputs from %d files\n", runs, files);
    return files > 0 ? 0 : 1;
}
