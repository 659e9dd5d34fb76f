// Runs a fuzz target without libFuzzer: every file of the corpus folders given on the command line
// (at most `--limit N` a folder, in name order; "*.hex" files hold their bytes as hexadecimal text),
// then MUTATIONS deterministic mutations of each (bit flips, byte changes, cuts, insertions,
// duplicated runs). Exit code 0 when nothing crashed.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Loads the whole corpus first, then feeds the target each seed as it is, followed by mutations
// that alternate between byte edits and edits of the parsed JSON. One generator with a fixed seed
// runs through them all, so a mutation depends on the draws before it: adding a corpus file
// changes the inputs made from the files after it.
constexpr int MUTATIONS = 400;

// Range leaves out its upper bound, which the index draws rely on, so a seed gets one to four
// edits, each working on the result of the last.
std::string Mutate(const std::string& seed, Engine::Random& random) {
    std::string s = seed;
    int edits = random.Range(1, 5);
    for (int e = 0; e < edits; ++e) {
        int size = static_cast<int>(s.size());
        switch (random.Range(0, 5)) {
            case 0:
                if (size > 0) s[static_cast<std::size_t>(random.Range(0, size))] ^= static_cast<char>(1 << random.Range(0, 8));
                break;
            case 1:
                if (size > 0) s[static_cast<std::size_t>(random.Range(0, size))] = static_cast<char>(random.Range(0, 256));
                break;
            case 2:
                // The new length is at most size - 1, so a cut always shortens and can leave the
                // string empty; the size checks cover the edits after that.
                if (size > 0) s.resize(static_cast<std::size_t>(random.Range(0, size)));
                break;
            case 3:
                s.insert(static_cast<std::size_t>(random.Range(0, size + 1)), 1, "{}[]\",:0-9e#"[random.Range(0, 12)]);
                break;
            default:
                if (size > 1) {
                    int from = random.Range(0, size);
                    // Keeps the run inside the string: with size 100 and from 90 the length is 1
                    // to 10, and it never exceeds 64.
                    int length = random.Range(1, std::min(64, size - from) + 1);
                    s.insert(static_cast<std::size_t>(random.Range(0, size + 1)), s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length)));
                }
                break;
        }
    }
    return s;
}

// In a .hex file anything but a hexadecimal digit is skipped, so spaces and line breaks may
// separate pairs ("7B 7D" gives two bytes), and a lone last digit is dropped.
std::string ReadSeed(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (path.extension() != ".hex") return bytes;
    std::string decoded;
    std::string pair;
    for (char c : bytes) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
        pair += c;
        if (pair.size() == 2) {
            decoded += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    return decoded;
}

// Structure-aware changes for JSON seeds, so that most inputs get past the JSON parser: a value
// replaced by one of another kind or an extreme number, a member removed, an array element doubled.
void MutateJson(nlohmann::json& node, Engine::Random& random) {
    // Goes a level down three times in four; scalars and empty containers have nothing below them
    // and are replaced at once.
    if ((node.is_object() || node.is_array()) && !node.empty() && random.Range(0, 4) != 0) {
        auto at = node.begin();
        std::advance(at, random.Range(0, static_cast<int>(node.size())));
        if (random.Range(0, 8) == 0) {
            if (node.is_object()) node.erase(at.key());
            else node.push_back(*at);
            return;
        }
        MutateJson(*at, random);
        return;
    }
    static const nlohmann::json REPLACEMENTS[] = {nullptr, true, -1, 0, 1e30, -2147483648LL, 4294967296LL, 0.5, "", "x",
                                                  "#FF0000", nlohmann::json::array(), nlohmann::json::object(),
                                                  nlohmann::json::array({1, 2}), nlohmann::json::object({{"ref", "/"}})};
    node = REPLACEMENTS[random.Range(0, static_cast<int>(std::size(REPLACEMENTS)))];
}

std::string MutateStructured(const std::string& seed, Engine::Random& random) {
    // With exceptions off, text that is not JSON comes back as a discarded value, and such seeds
    // get byte edits instead.
    nlohmann::json json = nlohmann::json::parse(seed, nullptr, false);
    if (json.is_discarded()) return Mutate(seed, random);
    int edits = random.Range(1, 4);
    for (int e = 0; e < edits; ++e) MutateJson(json, random);
    return json.dump();
}

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> seeds;
    std::size_t limit = SIZE_MAX;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--limit" && i + 1 < argc) {
            limit = static_cast<std::size_t>(std::stoul(argv[++i]));
            continue;
        }
        // A folder that cannot be opened yields no files instead of throwing; the run fails only
        // when no seed at all was found.
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is unspecified; sorting fixes which files the limit keeps and which
        // mutations each seed gets.
        std::sort(files.begin(), files.end());
        if (files.size() > limit) files.resize(limit);
        for (const auto& file : files) seeds.push_back(ReadSeed(file));
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "fuzz: no seed files in the corpus folders given\n");
        return 1;
    }
    Engine::Random random(20261222);
    long runs = 0;
    for (const std::string& seed : seeds) {
        Run(seed);
        ++runs;
        for (int m = 0; m < MUTATIONS; ++m, ++runs) Run(m % 2 == 0 ? Mutate(seed, random) : MutateStructured(seed, random));
    }
    Run("");
    // Each seed makes 401 runs and the empty input one more: two seeds print 803.
    std::printf("fuzz: %ld inputs from %zu seeds ran without a fault\n", runs + 1, seeds.size());
    return 0;
}
