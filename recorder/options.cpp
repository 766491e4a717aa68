/*
 * Turns the command line into Options, or throws a RecordError that carries the usage status at
 * the first problem found. ParseOptions walks the arguments once, checking each value by itself
 * and noting which options were given. Only then does it resolve the program and the output's
 * format, because the rules on which options go together depend on the format. The defaults for
 * scale and aspect come last, as they depend on the format, on --xray and, for the aspect, on the
 * scale.
 */
#include "recorder/options.hpp"

#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"
#include "xray/what_if.hpp"
#include "xray/xray_composer.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace recorder {

namespace {

// What follows the usage line's program names.
constexpr const char* HelpAfterPrograms = R"( OUTPUT [options]
       record --help
       record --version

Runs the named demo on the emulated PC's virtual clock (as fast as the host
allows: no window, no waiting) and records every picture the adapter shows,
70.086 a second of emulated time, plus the finished picture before each mode
change, so the last frame of each demo is always in.

OUTPUT chooses the format:
  NAME.png    the last picture of the run (or the last before --to)
  NAME/       every picture as a numbered PNG, with index.tsv listing each
              file's frame number and emulated time (created if missing;
              an existing folder must be empty, and is filled as it is)
  NAME.gif    an animated, looping GIF of every second picture
  NAME.mp4    a video at 25,175,000 / (800 x 449) frames a second, through
  NAME.webm   the ffmpeg program
  NAME.adapter  a new folder holding the adapter's state at the last
              picture: planes.bin, dac.bin, registers.txt, stores.csv and
              picture.png (see README); not with --xray, --aspect, --scale
OUTPUT is a local file (or folder) named exactly as given, whatever it
contains; a name starting with - follows --: record plasma -- -a.gif

Options (each given once; a value also as --to=5):
  --time-of-day HH:MM:SS.hh  the time the program reads; it seeds the
                     starfield, so the same time gives the same recording
                     (default: the host's time, printed on standard error)
  --aspect 4:3|square  4:3 shows the picture as the monitor did, with crisp
                     pixels (the default, except for PNG at --scale 1);
                     square keeps the adapter's 320 x 200 pixels square.
                     Not with --xray, which is 4:3 with square pixels
  --scale K          K times 320 x 240 (4:3) or 320 x 200 (square), K from 1
                     to 10, default 1; video needs at least 2, so colours
                     stay sharp, and defaults to 4 (1280 x 960).
                     With --xray, K times 800 x 600, K from 1 to 4, and
                     video defaults to 2 (1600 x 1200)
  --from SECONDS     record from this emulated time on (default: the start);
                     with --stop-at, look for the condition from then on
  --to SECONDS       record up to this emulated time (default: the end)
  --stop-at CONDITION  NAME.png (with --xray too) and NAME.adapter only:
                     hold the run at the first moment CONDITION is met and
                     write that moment: the picture as the monitor showed it
                     then, half drawn (its X-ray), or the adapter's state,
                     just after the store or port write that met it.
                     store:OFFSET (hex: a store reaching that byte of the
                     A000 window), port:PORT or port:PORT[INDEX] (hex: a
                     write to it), line:N (the beam beginning scan line N),
                     picture:N, or behind (a store to a row the beam has
                     already fetched): --stop-at line:150 --from 3
  --settled          record video memory as it stands at each retrace
                     instead of what the beam showed
  --xray             record the X-ray of each picture instead: the picture,
                     the beam and the stores, the palette, the four planes
                     and the registers, 800 x 600 (see README)
  --what-if PORT[INDEX]=VALUE  NAME.png only, and may be given again: the
                     last picture's planes scanned out again as if the
                     register held VALUE (hex), the changes made in order on
                     a copy of the adapter, never in the run. PORT[INDEX]
                     for 3C4, 3CE, 3D4, 3B4 and 3C0, PORT alone for 3C2 and
                     3C6, 3C9[EE]=RRGGBB for DAC entry EE's six-bit red,
                     green and blue: --what-if 3D4[0C]=10. With --xray, the
                     X-ray of the last picture with that picture beside it

What the beam showed and --settled: the adapter draws each picture row by
row while the program keeps writing to video memory, and on the original
machine a byte store took 0.96 microseconds. The starfield erases and redraws
its stars after each retrace, and the beam overtakes it: rows in the upper
half of every picture shown hold a half-erased, half-drawn field. In one
picture that is a dark band; at 70 pictures a second it is the flicker the
original showed. --settled takes video memory as it stands when each retrace
starts instead, that is the finished frames, without the band.

OUTPUT may not be a symbolic link, a FIFO, a device or a socket: name a
file or folder. An existing file is replaced only once the recording is
whole; files that appear in an output folder during the run are never
overwritten (the run fails instead).

Exit status: 0 done, 1 failed, 2 wrong usage; 130, 143 or 129 when ended by
Ctrl-C, SIGTERM or SIGHUP. Other fatal signals end record by that signal.
Nothing is left under OUTPUT unless the recording is complete, and a
signal that ends record removes what it wrote (SIGKILL cannot be caught).
)";

constexpr unsigned LargestScale = 10;
constexpr unsigned DefaultVideoScale = 4;
constexpr unsigned SmallestVideoScale = 2;
// No recording is wider than the largest of the adapter's own pictures,
// 3200 x 2400: so the X-ray's scale stops at 4. That keeps record's memory
// and ffmpeg's within what a recording without the X-ray takes, and far
// inside the encoders' own limits (16384 a side for x264 and libvpx).
constexpr unsigned LargestWidth = LargestScale * 320;
// With the X-ray's 800 pixels this is 3200 / 800 = 4.
constexpr unsigned LargestXrayScale = LargestWidth / xray::Width;

// takes_value decides how ParseOptions treats an attached value: an option without one refuses
// --settled=x, the others read what follows the equals sign or else the next argument.
struct KnownOption
{
    std::string_view name;
    bool takes_value;
};

// An option needs an entry here and a branch in ParseOptions: without the entry it is unknown, and
// without the branch it is accepted and does nothing.
constexpr std::array<KnownOption, 9> KnownOptions{{{"--time-of-day", true},
                                                   {"--aspect", true},
                                                   {"--scale", true},
                                                   {"--from", true},
                                                   {"--to", true},
                                                   {"--settled", false},
                                                   {"--xray", false},
                                                   {"--what-if", true},
                                                   {"--stop-at", true}}};

// Matches whole names only, so shortened options are unknown and give null. The pointer leads into
// the constant table and stays valid.
const KnownOption* FindOption(std::string_view name)
{
    const auto found =
        std::find_if(KnownOptions.begin(), KnownOptions.end(),
                     [name](const KnownOption& option) { return option.name == name; });
    return found != KnownOptions.end() ? &*found : nullptr;
}

// It never returns, so callers can use a value right after the check that guards it, and FormatOf
// can end in a call to it.
[[noreturn]] void Usage(const std::string& message)
{
    throw RecordError(message + " (record --help tells more)", UsageStatus);
}

// The registry's program names, `between` each two and `before_last`
// before the last: "starfield|plasma", "starfield or plasma".
std::string ProgramChoices(std::string_view between, std::string_view before_last)
{
    std::string choices;
    for (size_t i = 0; i < runs::Programs.size(); ++i) {
        if (i > 0) {
            // With three names the second is preceded by `between` and the third by `before_last`;
            // with two, only `before_last` is used.
            choices += i + 1 == runs::Programs.size() ? before_last : between;
        }
        choices += runs::NameOf(runs::Programs[i]);
    }
    return choices;
}

std::string Lower(std::string text)
{
    // Taking each character as unsigned char matters for bytes above 127: std::tolower is
    // undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Lower-case, after any trailing slashes: "x.adapter/" is an export too.
bool IsAdapterExport(std::string output)
{
    // At least one character is kept, so "/" stays as it is.
    while (output.size() > 1 && output.back() == '/') {
        output.pop_back();
    }
    // The slashes had to go first, since a path ending in one has an empty file name and so no
    // extension. A bare ".adapter" has none either, so it does not count as an export.
    return Lower(std::filesystem::path(output).extension().string()) == ".adapter";
}

// The order of the tests decides: the export comes first, so "x.adapter/" is not taken for a
// picture folder, and folders come before extensions, so an existing folder called "shots.png" is
// filled as a folder. The output must not be empty, because its last character is read.
OutputFormat FormatOf(const std::string& output)
{
    if (IsAdapterExport(output)) {
        return OutputFormat::Adapter;
    }
    const std::filesystem::path path(output);
    // With an error code passed in, a path that cannot be examined counts as no directory instead
    // of throwing.
    std::error_code error;
    if (output.back() == '/' || std::filesystem::is_directory(path, error)) {
        return OutputFormat::Folder;
    }
    const std::string extension = Lower(path.extension().string());
    if (extension == ".png") {
        return OutputFormat::Png;
    }
    if (extension == ".gif") {
        return OutputFormat::Gif;
    }
    if (extension == ".mp4") {
        return OutputFormat::Mp4;
    }
    if (extension == ".webm") {
        return OutputFormat::WebM;
    }
    Usage("cannot record to " + Printable(output) +
          ": name a .png, .gif, .mp4 or .webm file, a folder ending in /, or NAME.adapter");
}

// Accepts plain decimal digits only: from_chars takes no leading space or plus sign, and no minus
// for an unsigned number.
unsigned ParseScale(std::string_view text)
{
    unsigned scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // Comparing `end` catches trailing text: "4x" parses as 4 but stops before the x. A number too
    // large for unsigned is reported through `error`.
    if (error != std::errc() || end != text.data() + text.size() || scale < 1 ||
        scale > LargestScale) {
        Usage("--scale " + Printable(text) + ": give a whole number from 1 to " +
              std::to_string(LargestScale));
    }
    return scale;
}

// The latest time --from and --to take: far beyond any run, and within
// what picoseconds can count.
constexpr unsigned LatestSeconds = 1'000'000;

emulator::Picoseconds ParseSeconds(const std::string& option, std::string_view text)
{
    double seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars also reads "inf" and "nan". The finite test is needed for nan above all, as both
    // range comparisons are false for it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > LatestSeconds) {
        Usage(option + " " + Printable(text) + ": give emulated seconds from 0 to " +
              std::to_string(LatestSeconds) + ", such as 2.5");
    }
    // Rounds to the nearest picosecond, so that a decimal fraction with no exact binary form does
    // not lose one by truncation. The largest value, 1,000,000 s, becomes 10^18, which still fits
    // a signed 64-bit integer.
    return static_cast<emulator::Picoseconds>(std::llround(seconds * 1e12));
}

// True only for exactly `count` characters from 0 to 9, whatever the locale.
bool IsDigits(std::string_view text, size_t count)
{
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects two characters already checked by IsDigits: "07" gives 0 * 10 + 7 = 7. The most it can
// give is 99, which fits the byte.
uint8_t Number(std::string_view digits)
{
    return static_cast<uint8_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

// A held run writes one moment: as the beam showed it, to one picture or
// state.
void RefuseWithStopAt(const Options& options, const std::set<std::string>& given)
{
    if (options.format != OutputFormat::Png && options.format != OutputFormat::Adapter) {
        Usage("--stop-at applies to NAME.png (with --xray too) and NAME.adapter only: the "
              "moment the run is held");
    }
    // `given` holds names without their values, so --to=5 is found here as --to. --from is left
    // out of the list because a held run uses it as the time from which the condition counts.
    for (const char* option : {"--to", "--settled", "--what-if"}) {
        if (given.contains(option)) {
            Usage(std::string(option) + " does not apply to --stop-at, which writes the moment "
                                        "the run is held, as the beam showed it");
        }
    }
}

} // namespace

std::string HelpText()
{
    return "usage: record " + ProgramChoices("|", "|") + HelpAfterPrograms;
}

std::optional<pc::TimeOfDay> ParseTimeOfDay(std::string_view text)
{
    // The length is tested first, so the fixed positions read after it exist.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
        return std::nullopt;
    }
    // These are the starts of the four pairs of digits: 13:45:07.25 is read as 13, 45, 7 and 25.
    for (size_t at : {0u, 3u, 6u, 9u}) {
        if (!IsDigits(text.substr(at, 2), 2)) {
            return std::nullopt;
        }
    }
    const pc::TimeOfDay time{Number(text.substr(0, 2)), Number(text.substr(3, 2)),
                             Number(text.substr(6, 2)), Number(text.substr(9, 2))};
    // Hundredths need no test, since two digits cannot exceed 99. A leap second, 60, is refused.
    if (time.hour > 23 || time.minute > 59 || time.second > 59) {
        return std::nullopt;
    }
    return time;
}

// Expects the arguments without the name of the program being run. After --help or --version the
// result has only that flag and whatever was parsed before it, so callers must look at those two
// flags before using the rest.
Options ParseOptions(std::span<const char* const> arguments)
{
    Options options;
    std::vector<std::string> positional;
    // These three stay optional until the end, so that a value the user gave can be told from a
    // default.
    std::optional<std::string> aspect;
    std::optional<unsigned> scale;
    std::optional<emulator::Picoseconds> from;
    std::set<std::string> given;
    bool options_ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // A lone "-" counts as a name, and so does an empty argument; an empty output name is
        // refused further down.
        if (options_ended || !argument.starts_with("-") || argument == "-") {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true; // what follows are names, even those starting with -
            continue;
        }
        std::optional<std::string> value;
        // Splits at the first equals sign only, so --what-if=3D4[0C]=10 gives the value
        // "3D4[0C]=10". Arguments with a single dash are not split.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        }
        if (argument == "--help" || argument == "-h") {
            if (value) {
                Usage(Printable(argument) + " takes no value");
            }
            // Returns at once: mistakes after --help are not looked at, while one before it has
            // already thrown.
            options.help = true;
            return options;
        }
        if (argument == "--version") {
            if (value) {
                Usage(Printable(argument) + " takes no value");
            }
            options.version = true;
            return options;
        }
        const KnownOption* known = FindOption(argument);
        if (known == nullptr) {
            Usage("unknown option " + Printable(argument));
        }
        // A what-if names one register: as many as there are changes.
        if (!given.insert(argument).second && argument != "--what-if") {
            // The name is inserted before the exception for --what-if is considered, so that
            // option is in `given` too, where the check for --stop-at looks for it.
            Usage(Printable(argument) + " is given twice: give each option once");
        }
        if (!known->takes_value && value) {
            Usage(argument + " takes no value: give " + argument + " alone, or leave it out");
        }
        // Prefers the value attached with an equals sign, even an empty one; otherwise it takes
        // the next argument and advances the loop's index, so that argument is not read again as
        // an option or a name. The next argument is taken whatever it looks like: in "--from
        // --to", the text "--to" becomes the value and ParseSeconds refuses it.
        auto take_value = [&]() -> std::string {
            if (value) {
                return *value;
            }
            if (i + 1 >= arguments.size()) {
                Usage(argument + " needs a value");
            }
            return arguments[++i];
        };
        if (argument == "--settled") {
            options.settled = true;
        } else if (argument == "--xray") {
            options.xray = true;
        } else if (argument == "--time-of-day") {
            const std::string text = take_value();
            options.time_of_day = ParseTimeOfDay(text);
            // An empty result here means malformed text, not an option left out.
            if (!options.time_of_day) {
                Usage("--time-of-day " + Printable(text) +
                      ": give HH:MM:SS.hh, such as 13:45:07.25");
            }
        } else if (argument == "--aspect") {
            aspect = take_value();
            if (*aspect != "4:3" && *aspect != "square") {
                Usage("--aspect " + Printable(*aspect) + ": give 4:3 or square");
            }
        } else if (argument == "--scale") {
            scale = ParseScale(take_value());
        } else if (argument == "--from") {
            from = ParseSeconds("--from", take_value());
        } else if (argument == "--to") {
            options.span.to = ParseSeconds("--to", take_value());
        } else if (argument == "--stop-at") {
            const std::string text = take_value();
            options.stop_at = emulator::ParseHoldCondition(text);
            if (!options.stop_at) {
                Usage("--stop-at " + Printable(text) + ": give " +
                      std::string(emulator::HoldConditionForms));
            }
        } else if (argument == "--what-if") {
            const std::string text = take_value();
            const xray::ParsedChange parsed = xray::ParseChange(text);
            if (!parsed.change) {
                Usage("--what-if " + Printable(text) + ": " + parsed.error);
            }
            // Appending keeps the changes in the order they were given.
            options.what_if.push_back(*parsed.change);
        }
    }
    // Exactly two names must remain: the program first, then the output.
    if (positional.size() != 2) {
        Usage("give a program and an output: record " + ProgramChoices("|", "|") + " OUTPUT");
    }
    const auto program = runs::ProgramNamed(positional[0]);
    if (!program) {
        Usage("unknown program " + Printable(positional[0]) + ": give " +
              ProgramChoices(", ", " or "));
    }
    options.program = *program;
    // Must come before FormatOf, which reads the last character.
    if (positional[1].empty()) {
        Usage("give an output name");
    }
    // The format is taken from the name as typed, because a trailing slash is what marks a new
    // folder. The slashes are dropped afterwards: "shots/" gives the folder format and the output
    // "shots".
    options.format = FormatOf(positional[1]);
    std::string output = positional[1];
    while (output.size() > 1 && output.back() == '/') {
        output.pop_back();
    }
    options.output = output;

    options.span.from = from.value_or(0);
    // Equal times pass; only a start after the end is refused.
    if (options.span.to && options.span.from > *options.span.to) {
        Usage("--from is after --to: give a start before the end");
    }
    if (options.format == OutputFormat::Adapter) {
        // The export is the adapter's own state: nothing to draw or size.
        for (const char* option : {"--xray", "--aspect", "--scale"}) {
            // Asks whether the option was given at all, so even --scale 1, which equals the
            // default, is refused.
            if (given.contains(option)) {
                Usage(std::string(option) + " does not apply to NAME.adapter, the adapter's state");
            }
        }
    }
    if (!options.what_if.empty() && options.format != OutputFormat::Png) {
        Usage("--what-if applies to NAME.png only: the last picture scanned out again under "
              "the changes (with --xray, its X-ray)");
    }
    if (options.stop_at) {
        RefuseWithStopAt(options, given);
    }
    const bool video = options.format == OutputFormat::Mp4 || options.format == OutputFormat::WebM;
    if (options.xray && aspect) {
        Usage("--aspect does not apply to --xray: the X-ray is 800 x 600, 4:3 with square pixels");
    }
    // ParseScale has already let through up to 10, so with --xray the scales 5 to 10 are turned
    // away here.
    if (options.xray && scale && *scale > LargestXrayScale) {
        Usage("--scale " + std::to_string(*scale) + ": with --xray give 1 to " +
              std::to_string(LargestXrayScale) + ", at most " + std::to_string(LargestWidth) +
              " pixels wide");
    }
    // The X-ray is 800 x 600 already: video needs it only twice as large.
    const unsigned video_scale = options.xray ? SmallestVideoScale : DefaultVideoScale;
    // Without --scale, video gets 4, or 2 with --xray, and everything else gets 1.
    options.sizing.scale = scale.value_or(video ? video_scale : 1);
    // Both video defaults pass, so this catches only an explicit --scale 1.
    if (video && options.sizing.scale < SmallestVideoScale) {
        Usage("--scale " + std::to_string(options.sizing.scale) +
              ": video needs 2 or more, so that colours stay sharp");
    }
    const bool still =
        options.format == OutputFormat::Png || options.format == OutputFormat::Folder;
    // An explicit --aspect wins. Otherwise only PNG files and folders at scale 1 keep square
    // pixels: a PNG at scale 2 becomes 4:3, and so does a GIF at scale 1. The scale must be
    // settled by this point.
    options.sizing.four_by_three =
        aspect ? *aspect == "4:3" : !(still && options.sizing.scale == 1);
    return options;
}

} // namespace recorder
