// Damaged content files and scenario scripts: thousands of mutants of each, and truncated prefixes,
// either load or are refused with one clear line; the program then exits with code 2. Never a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/scenario/ScenarioScript.h"
#include "content/Content.h"
#include "content/TrackBuilder.h"
#include "soak/FlumeProcess.h"
#include "soak/Mutator.h"
#include "soak/ScratchDir.h"
#include "soak/SoakMode.h"

namespace flume::test {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(sourceDir()) / "content";
const char* const kStems[] = {"obstacles", "levels", "vehicles", "items", "settings"};

const std::vector<std::string> kJsonTokens = {"{", "}", "[", "]", "\"", ",", ":", "null", "true", "-", "1e400",
                                              "-1e400", "1e39", "18446744073709551616", "\\u0000", "\xff\xfe",
                                              "\"\\ud800\"", "0.", "[]", "{}", "\"levels\": 3,"};
const std::vector<std::string> kScriptTokens = {"\"", "\\", "\\q", "#", " ", "\t", "\n", "press", "load", "-1",
                                                "1e999", "9223372036854775808", "nan", "ads fill", "on", "\"x\""};

// A content directory with one file replaced by `text`.
fs::path contentWith(const ScratchDir& dir, const std::string& stem, const std::string& text) {
    const fs::path out = dir.path() / "content";
    fs::create_directories(out);
    for (const char* s : kStems) fs::copy_file(kContent / (std::string(s) + ".json"), out / (std::string(s) + ".json"),
                                               fs::copy_options::overwrite_existing);
    writeFile(out / (stem + ".json"), text);
    return out;
}

// The program refuses the directory: exit code 2, one line on standard error, the loader's message.
void expectRefusedContent(const ScratchDir& dir, const std::string& stem, const std::string& text) {
    const fs::path content = contentWith(dir, stem, text);
    Content parsed;
    const std::string error = ContentLoader::parseFile((content / (stem + ".json")).string(), text, parsed);
    ASSERT_FALSE(error.empty());
    ProcessOptions po;
    po.env = {"FLUME_CONTENT_DIR=" + content.string()};
    po.timeoutSeconds = 60;
    const ProcessResult r = FlumeProcess::run({"--headless", "--prefs", ":memory:"}, po);
    ASSERT_TRUE(r.exited(2)) << r.describe();
    ASSERT_EQ(r.errLines(), std::vector<std::string>{"flume: " + error}) << r.describe();
}

// A content file that is a FIFO or a device: refused at once in one line, never waited on or read
// without end (the time-out is the fault this catches).
TEST(BadContent, AFifoOrADeviceAsContentIsRefusedAtOnce) {
    ScratchDir dir;
    const fs::path content = contentWith(dir, "items", readFile(kContent / "items.json"));
    for (const char* what : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(what);
        fs::remove(content / "levels.json");
        if (std::string(what) == "fifo")
            ASSERT_EQ(::mkfifo((content / "levels.json").c_str(), 0600), 0);
        else
            fs::create_symlink(what, content / "levels.json");
        ProcessOptions po;
        po.env = {"FLUME_CONTENT_DIR=" + content.string()};
        po.timeoutSeconds = 30;
        const ProcessResult r = FlumeProcess::run({"--headless", "--prefs", ":memory:"}, po);
        ASSERT_TRUE(r.exited(2)) << r.describe();
        EXPECT_EQ(r.errLines(), std::vector<std::string>{"flume: " + (content / "levels.json").string() +
                                                         ": is not a regular file (a device or a pipe)"});
    }
}

// In-process: every mutant loads (and its levels build into tracks) or names its file and fault in
// one line. A sample of the refused ones, and prefixes, go through the program for its exit code.
TEST(BadContent, MutantsAndPrefixesLoadOrAreRefusedInOneLine) {
    const int mutants = soakCount(300, 5000);
    const int viaProgram = soakCount(2, 20);
    ScratchDir dir;
    for (const char* stemText : kStems) {
        const std::string stem = stemText;
        const std::string original = readFile(kContent / (stem + ".json"));
        ASSERT_FALSE(original.empty()) << stem;
        const std::string name = stem + ".json";
        Mutator mutator(0x5eed0000u + original.size(), kJsonTokens);
        std::vector<std::string> refused;
        int loaded = 0;
        for (int i = 0; i < mutants; ++i) {
            const std::string text = mutator.mutate(original);
            Content content;
            const std::string error = ContentLoader::parseFile(name, text, content);
            if (error.empty()) {
                ++loaded;
                for (const LevelDef& level : content.levels) {
                    TrackGeometry track = TrackBuilder::build(level);
                    ASSERT_FALSE(track.samples.empty()) << stem << " mutant " << i;
                }
                continue;
            }
            ASSERT_EQ(error.rfind(name + ": ", 0), 0u) << stem << " mutant " << i << ": " << error;
            ASSERT_EQ(error.find('\n'), std::string::npos) << stem << " mutant " << i << ": " << error;
            if (static_cast<int>(refused.size()) < viaProgram) refused.push_back(text);
        }
        EXPECT_GT(mutants - loaded, mutants / 10) << stem << ": the mutants hardly ever break the file";
        for (const std::string& text : refused) expectRefusedContent(dir, stem, text);
        // Prefixes through the program: evenly spread, always including the empty file and the
        // file less its last byte that matters.
        const std::size_t meaningful = original.find_last_not_of(" \n\r\t");
        for (int k = 0; k < viaProgram; ++k) {
            const std::size_t n = viaProgram == 1 ? 0 : meaningful * static_cast<std::size_t>(k) / (viaProgram - 1);
            expectRefusedContent(dir, stem, original.substr(0, n));
        }
    }
}

// Damage the mutator rarely makes on its own, each a fault a loader is known to trip over.
TEST(BadContent, HostileTextsAreRefusedInOneLine) {
    const std::string deep(100000, '[');
    // 200 km of slide: past the limits of a level, refused before anything is built.
    std::string endless = R"({"levels": [{"name": "A", "segments": [)";
    for (int i = 0; i < 100; ++i) endless += std::string(i ? "," : "") + R"({"length": 2000, "drop": 20})";
    endless += "]}]}";
    const std::pair<const char*, std::string> cases[] = {
        {"levels", R"({"levels": [{"name": "A", "segments": [{"length": 1e400}]}]})"},  // beyond a double
        {"levels", deep},
        {"levels", endless},
        {"vehicles", R"({"vehicles": [{"name": "A", "engineRPM": 1, "speed": 1, "stability": 1, "price": 0,
                         "itemPos": [1e39, 0, 0]}]})"},  // beyond a float
        {"levels", deep + std::string(100000, ']')},
        {"vehicles", std::string("\xef\xbb\xbf{\"vehicles\": [\x01]}")},
        {"items", std::string("{\"items\": [{\"name\": \"\xc3\x28\"}]}")},  // not UTF-8
        {"settings", std::string("{\"privacyPolicyUrl\": \"a\0b\"}", 26)},
        {"settings", "{\"privacyPolicyUrl\": \"\\ud800\", \"storePageUrl\": \"\"}"},
    };
    ScratchDir dir;
    for (const auto& [stem, text] : cases) {
        Content content;
        const std::string error = ContentLoader::parseFile(std::string(stem) + ".json", text, content);
        ASSERT_FALSE(error.empty()) << text.substr(0, 60);
        expectRefusedContent(dir, stem, text);
    }
}

std::vector<std::string> scenarioTexts() {
    std::vector<std::string> texts;
    for (const fs::path& dir : {fs::path(sourceDir()) / "tests/scenarios", fs::path(sourceDir()) / "fuzz/seeds"}) {
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) texts.push_back(readFile(e.path()));
    }
    return texts;
}

// Scripts: every prefix and mutant parses or is refused with "line N: ..."; refused ones make the
// program exit with code 2 before the game starts, with that line.
TEST(BadScript, PrefixesAndMutantsParseOrAreRefusedWithTheirLine) {
    const std::vector<std::string> scripts = scenarioTexts();
    ASSERT_FALSE(scripts.empty());
    const int mutants = soakCount(1000, 20000);
    const int viaProgram = soakCount(3, 40);
    ScratchDir dir;
    std::vector<std::string> refused;  // a spread of the refused texts, for the program
    int refusals = 0;
    auto check = [&](const std::string& text, const std::string& what) {
        const ScenarioParse parse = ScenarioScript::parse(text);
        if (parse.ok()) return;
        ASSERT_EQ(parse.error.rfind("line ", 0), 0u) << what << ": " << parse.error;
        ASSERT_EQ(parse.error.find('\n'), std::string::npos) << what << ": " << parse.error;
        ASSERT_TRUE(parse.commands.empty()) << what;
        if (refusals++ % 97 == 0 && static_cast<int>(refused.size()) < viaProgram) refused.push_back(text);
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        for (std::size_t n = 0; n <= scripts[s].size(); ++n) check(scripts[s].substr(0, n), "prefix " + std::to_string(n));
        Mutator mutator(0x5c0de000u + s, kScriptTokens);
        for (int i = 0; i < mutants; ++i) check(mutator.mutate(scripts[s]), "mutant " + std::to_string(i));
    }
    ASSERT_FALSE(refused.empty());
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const fs::path file = dir.path() / ("script-" + std::to_string(i) + ".txt");
        writeFile(file, refused[i]);
        const ProcessResult r = FlumeProcess::run({"--headless", "--prefs", ":memory:", "--script", file.string()});
        ASSERT_TRUE(r.exited(2)) << r.describe();
        const std::string want = file.string() + ": " + ScenarioScript::parse(refused[i]).error;
        ASSERT_EQ(r.errLines(), std::vector<std::string>{want}) << r.describe();
    }
}

// Scripts and flags that once hung the program or echoed themselves whole: each is refused before
// the game starts, with exit code 2 and one short line.
TEST(BadScript, HostileLinesAndNumbersAreRefusedInOneShortLine) {
    ScratchDir dir;
    const std::string scripts[] = {
        std::string(10 * 1024 * 1024, 'x') + "\n",  // an unknown command of 10 MB
        "frames 1\nfl\x1b[2J\x07y now\n",         // control bytes in a command
        "wait 1e12\n",                             // days of frames
        "frames 2147483647\n",
        "wait 1e308\n",                            // once no wait at all
        "until-log \"x\" 1e300\n",
    };
    for (std::size_t i = 0; i < std::size(scripts); ++i) {
        const fs::path file = dir.path() / ("hostile-" + std::to_string(i) + ".txt");
        writeFile(file, scripts[i]);
        const ProcessResult r = FlumeProcess::run({"--headless", "--prefs", ":memory:", "--script", file.string()});
        ASSERT_TRUE(r.exited(2)) << r.describe().substr(0, 2000);
        const std::vector<std::string> lines = r.errLines();
        ASSERT_EQ(lines.size(), 1u) << r.describe().substr(0, 2000);
        EXPECT_LT(r.err.size(), 400u) << i;
        for (char c : lines[0]) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << i;
    }
    // A frame time that is 0 once it is a float, and a run longer than any wait.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--dt", "1e-46"},
                                                 std::vector<std::string>{"--after", "1e39"}}) {
        std::vector<std::string> all = {"--headless", "--prefs", ":memory:"};
        all.insert(all.end(), args.begin(), args.end());
        ProcessOptions po;
        po.timeoutSeconds = 30;
        const ProcessResult r = FlumeProcess::run(all, po);
        ASSERT_TRUE(r.exited(2)) << r.describe();
        ASSERT_EQ(r.errLines().size(), 1u) << r.describe();
    }
}

}  // namespace
}  // namespace flume::test
