/*
 * Runs a node driver over the page in Chromium as a child process and turns the files it leaves
 * into answers for tests. The constructor does the whole session: it empties the output directory,
 * starts the driver, waits for it, then loads stderr and the key=value report into members. The
 * const accessors search that report, while captures are read from the directory when asked for. A
 * second session of the same name wipes the directory, so read captures before starting one.
 */
#include "tests/web/page_session.hpp"

#include "runs/programs.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/files.hpp"

#include <chrono>
#include <filesystem>
#include <sstream>

namespace browser_test {

namespace {

const std::string Page = PAGE_PATH;
const std::string Driver = DRIVER_PATH;
const std::string OutputDir = OUTPUT_DIR;

// The driver gives up by itself within two minutes; this is the last resort.
constexpr std::chrono::seconds SessionLimit{150};

// Yields the bare command name, not a full path, preferring "chromium"; empty when neither name is
// on the PATH.
std::string ChromiumPath()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        if (testing_support::OnPath(name)) {
            return name;
        }
    }
    return {};
}

} // namespace

std::vector<std::string> EveryProgram()
{
    std::vector<std::string> names;
    for (const runs::Program program : runs::Programs) {
        names.emplace_back(runs::NameOf(program));
    }
    return names;
}

std::optional<std::string> MissingTool()
{
    if (!std::filesystem::exists(Page)) {
        return "the page " + Page + " is not built (make web; it needs emscripten)";
    }
    if (ChromiumPath().empty()) {
        return std::string("chromium is not installed");
    }
    if (!testing_support::OnPath("node")) {
        return std::string("node is not installed");
    }
    return std::nullopt;
}

PageSession::PageSession(const std::string& name, const std::string& query,
                         const std::vector<std::string>& demos, bool measure_stores)
    : out_dir_(OutputDir + "/browser_" + name)
{
    // Results of an earlier run must go first, or a driver that fails early would leave an old
    // report to be read as this session's.
    std::filesystem::remove_all(out_dir_);
    std::filesystem::create_directories(out_dir_);
    std::vector<std::string> argv{"node", Driver, ChromiumPath(), "file://" + Page + "?" + query,
                                  out_dir_};
    argv.insert(argv.end(), demos.begin(), demos.end());
    if (measure_stores) {
        argv.emplace_back("--measure-stores");
    }
    const std::string errors = out_dir_ + "/driver_stderr.txt";
    testing_support::ChildProcess driver(argv, testing_support::EnvironmentWithout({}), errors);
    const auto outcome = driver.WaitExit(SessionLimit);
    errors_ = testing_support::ReadFile(errors);
    succeeded_ = outcome && outcome->exited && outcome->status == 0;
    // The report is parsed even after a failed run, so a test can still look at what was written.
    std::istringstream lines(testing_support::ReadFile(out_dir_ + "/report.txt"));
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first equals sign: "a=b=c" becomes key "a" with value "b=c". Lines without
        // one are dropped.
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            report_.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
    }
}

std::string PageSession::Value(const std::string& key) const
{
    const auto found = report_.find(key);
    return found == report_.end() ? std::string() : found->second;
}

double PageSession::Number(const std::string& key) const
{
    const std::string value = Value(key);
    // An absent key and an empty value both give -1; text that does not start with a number makes
    // std::stod throw.
    return value.empty() ? -1 : std::stod(value);
}

std::vector<std::string> PageSession::ConsoleErrors() const
{
    std::vector<std::string> errors;
    // Equal keys in a multimap keep their insertion order, so the errors come out in report order.
    const auto [first, last] = report_.equal_range("console_error");
    for (auto at = first; at != last; ++at) {
        errors.push_back(at->second);
    }
    return errors;
}

std::map<std::string, std::string> PageSession::ValuesUnder(const std::string& prefix) const
{
    std::map<std::string, std::string> values;
    // Keys are sorted, so those sharing a prefix stand together from the lower bound on.
    for (auto at = report_.lower_bound(prefix);
         at != report_.end() && at->first.starts_with(prefix); ++at) {
        // For a repeated key the first report line wins, as emplace does not overwrite.
        values.emplace(at->first.substr(prefix.size()), at->second);
    }
    return values;
}

std::vector<uint8_t> PageSession::Capture(const std::string& demo, uint32_t number) const
{
    return Capture(demo, std::to_string(number));
}

std::vector<uint8_t> PageSession::Capture(const std::string& demo, const std::string& what) const
{
    const std::string bytes =
        testing_support::ReadFile(out_dir_ + "/" + demo + "." + what + ".rgba");
    return {bytes.begin(), bytes.end()};
}

std::string PageSession::Screenshot(const std::string& demo) const
{
    return out_dir_ + "/" + demo + ".png";
}

} // namespace browser_test
