/*
 * Turns a folder of text sources into a map of output bytes and, as a separate step, puts such a
 * map on disk. One Build object does a compile in a fixed order: sprites into the atlas and
 * single-frame pictures, then effects, then songs, with every stage adding to one shared error
 * list. The clip index is built and the outputs are handed over only if that list is still empty.
 * Writing also deletes clips that the map does not contain, so it needs the complete set of
 * outputs, not a part of it.
 */
#include "Compiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "Atlas.h"
#include "Sfx.h"
#include "Song.h"
#include "Sprite.h"
#include "Synth.h"
#include "TextSource.h"
#include "Wav.h"

namespace wildhop::assetc {

namespace {

namespace fs = std::filesystem;

// Hand-written text sources stay far below this; anything bigger is a wrong file.
constexpr std::uintmax_t kMaxSourceBytes = 4u << 20;

// The sources with `extension` directly in `folder`, sorted by name so builds repeat exactly.
std::vector<fs::path> sourcesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A missing folder sets `ec` instead of throwing, so the loop never starts and the list is
    // empty: a source tree without a music folder is no error here.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == extension && it->is_regular_file(ec)) {
            found.push_back(it->path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> readSource(const fs::path& path, SourceErrors& errors) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        errors.push_back({path.string(), 1, "cannot read the file: " + ec.message()});
        return std::nullopt;
    }
    // Tested before reading, so an oversized file is never loaded into memory. The limit is 4 ×
    // 1,048,576 = 4,194,304 bytes, and a file of exactly that size still passes.
    if (size > kMaxSourceBytes) {
        errors.push_back({path.string(), 1, "the file is larger than 4 MiB"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file can have a size and still refuse to open, for example for lack of permission. The
    // stream then has failbit without eofbit and ends up here.
    if (!in.good() && !in.eof()) {
        errors.push_back({path.string(), 1, "cannot read the file"});
        return std::nullopt;
    }
    return text;
}

// File stems become sprite and clip names, so they follow the same rule.
bool checkStem(const fs::path& path, SourceErrors& errors) {
    if (isAssetName(path.stem().string())) {
        return true;
    }
    errors.push_back({path.string(), 1,
                      "file name " + inQuotes(path.stem().string()) +
                          " must be lowercase letters, digits, '_' or '-'"});
    return false;
}

// Keeps four decimals: 0.123456 becomes 1234.56, rounds to 1235 and comes back as 0.1235.
double roundedSeconds(size_t samples) {
    return std::round(static_cast<double>(samples) / kSampleRate * 10000) / 10000;
}

// One entry of sounds.json; `file` is the same relative path that keys the WAV bytes in `files_`.
struct Clip {
    std::string file;
    double seconds = 0;
    bool loop = false;
};

// Holds the state of one compile. run() moves the errors and files out, so an instance serves a
// single run.
class Build {
public:
    explicit Build(const fs::path& sourceDir) : sourceDir_(sourceDir) {}

    CompileResult run() {
        sprites();
        effects();
        songs();
        CompileResult result;
        result.errors = std::move(errors_);
        // One error anywhere withholds the outputs of the stages that succeeded too. The index
        // comes last because effects() and songs() fill `clips_`.
        if (result.errors.empty()) {
            files_["sounds.json"] = soundsJson();
            result.files = std::move(files_);
        }
        return result;
    }

private:
    void sprites() {
        std::vector<SpriteSheet> sheets;
        for (const fs::path& path : sourcesIn(sourceDir_ / "sprites", ".sprite")) {
            std::optional<std::string> text = readSource(path, errors_);
            if (text && checkStem(path, errors_)) {
                sheets.push_back(
                    parseSpriteSheet(*text, path.stem().string(), path.string(), errors_));
            }
        }
        // This looks at the whole shared list, which works because sprites() runs first and only
        // sprite errors can be in it. Were effects() to run earlier, one bad .sfx would keep the
        // atlas from being packed and its problems from being reported.
        if (!errors_.empty()) {
            return;
        }
        std::string problem;
        std::optional<Atlas> atlas = buildAtlas(sheets, problem);
        if (!atlas) {
            // A packing problem belongs to no single sheet, so it is reported against the folder.
            errors_.push_back({(sourceDir_ / "sprites").string(), 1, problem});
            return;
        }
        std::vector<uint8_t> png = encodePng(*atlas);
        if (png.empty()) {
            errors_.push_back({(sourceDir_ / "sprites").string(), 1, "PNG encoding failed"});
            return;
        }
        files_["atlas.png"] = std::move(png);
        // Every frame also as its own picture, for the map editor's tile sets.
        for (const SpriteSheet& sheet : sheets) {
            for (const SpriteFrame& frame : sheet.frames) {
                // Wrapping the frame in an Atlas without entries lets the same encoder serve both
                // kinds of picture. Frame "run" of sheet "hero" becomes "sheets/hero/run.png".
                Atlas single;
                single.width = frame.width;
                single.height = frame.height;
                single.rgba = frame.rgba;
                files_["sheets/" + sheet.name + "/" + frame.name + ".png"] = encodePng(single);
            }
        }
        std::string json = atlasJson(*atlas);
        files_["atlas.json"] = std::vector<uint8_t>(json.begin(), json.end());
    }

    void effects() {
        for (const fs::path& path : sourcesIn(sourceDir_ / "sounds", ".sfx")) {
            std::optional<std::string> text = readSource(path, errors_);
            // The name is claimed last, so an unreadable or misnamed file does not take one, but
            // before parsing, so a clash is reported even when the first owner turns out to be
            // broken.
            if (!text || !checkStem(path, errors_) || !claimClip(path)) {
                continue;
            }
            // The parser returns an effect even after reporting problems, so a longer error list
            // is the sign of failure. Comparing with the earlier size, not with zero, still lets
            // this file be rendered after another one failed.
            size_t before = errors_.size();
            SoundEffect effect = parseSoundEffect(*text, path.string(), errors_);
            if (errors_.size() == before) {
                addClip(path, "sounds/", renderSoundEffect(effect), false);
            }
        }
    }

    void songs() {
        for (const fs::path& path : sourcesIn(sourceDir_ / "music", ".song")) {
            std::optional<std::string> text = readSource(path, errors_);
            if (!text || !checkStem(path, errors_) || !claimClip(path)) {
                continue;
            }
            size_t before = errors_.size();
            Song song = parseSong(*text, path.string(), errors_);
            if (errors_.size() != before) {
                continue;
            }
            std::vector<float> samples = renderSong(song);
            float peak = 0;
            for (float sample : samples) {
                peak = std::max(peak, std::abs(sample));
            }
            // A peak of exactly 1.0 passes. The sum of all channels is to blame, not one note, so
            // the error points at the song's first channel line.
            if (peak > 1.0f) {
                char message[96];
                std::snprintf(message, sizeof message,
                              "the mix peaks at %.2f of full scale; lower the volumes", peak);
                errors_.push_back({path.string(), song.firstLine, message});
                continue;
            }
            addClip(path, "music/", samples, song.loop);
        }
    }

    // Effects and songs share one name space: content asks for clips by name alone.
    bool claimClip(const fs::path& path) {
        std::string name = path.stem().string();
        // emplace() leaves an existing entry alone, so `it->second` is the earlier owner. With
        // jump.sfx and jump.song, the song is the one reported, because effects run first.
        auto [it, fresh] = clipSources_.emplace(name, path);
        if (!fresh) {
            errors_.push_back(
                {path.string(), 1,
                 "clip name " + inQuotes(name) + " is taken by " + it->second.string()});
        }
        return fresh;
    }

    void addClip(const fs::path& path, const std::string& folder, const std::vector<float>& samples,
                 bool loop) {
        std::string file = folder + path.stem().string() + ".wav";
        files_[file] = encodeWav(samples, kSampleRate);
        // Relies on claimClip() having accepted the stem; otherwise a second clip of that name
        // would replace the first one's entry.
        clips_[path.stem().string()] = {file, roundedSeconds(samples.size()), loop};
    }

    std::vector<uint8_t> soundsJson() const {
        // Starting from an object makes a build without clips give {} rather than null.
        nlohmann::json root = nlohmann::json::object();
        for (const auto& [name, clip] : clips_) {
            root[name] = {{"file", clip.file}, {"seconds", clip.seconds}, {"loop", clip.loop}};
        }
        std::string text = root.dump(2) + "\n";
        return {text.begin(), text.end()};
    }

    fs::path sourceDir_;
    SourceErrors errors_;
    OutputFiles files_;
    std::map<std::string, fs::path> clipSources_;
    std::map<std::string, Clip> clips_;
};

}  // namespace

CompileResult compileAssets(const fs::path& sourceDir) {
    Build build(sourceDir);
    return build.run();
}

std::string writeOutputs(const OutputFiles& files, const fs::path& outDir) {
    std::error_code ec;
    for (const char* folder : {"sounds", "music"}) {
        fs::create_directories(outDir / folder, ec);
        if (ec) {
            return "cannot create " + (outDir / folder).string() + ": " + ec.message();
        }
        // A removed source must not leave its old clip behind.
        for (const fs::path& wav : sourcesIn(outDir / folder, ".wav")) {
            std::string relative = std::string(folder) + "/" + wav.filename().string();
            // Only .wav files directly inside the two clip folders are candidates; anything else
            // there stays.
            if (!files.contains(relative)) {
                fs::remove(wav, ec);
            }
        }
    }
    // Files are replaced one at a time in map order. A failure returns at once and leaves those
    // before it already updated.
    for (const auto& [relative, bytes] : files) {
        fs::path target = outDir / relative;
        fs::create_directories(target.parent_path(), ec);
        fs::path temporary = target;
        // += extends the file name where /= would add a folder level: atlas.png becomes
        // atlas.png.tmp, in the same folder as its target.
        temporary += ".tmp";
        {
            // The inner scope closes the stream before the rename, so the last buffered bytes are
            // in the file by then.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                return "cannot write " + temporary.string();
            }
        }
        // Renaming over the old file means a reader never sees half of it.
        fs::rename(temporary, target, ec);
        if (ec) {
            return "cannot write " + target.string() + ": " + ec.message();
        }
    }
    return "";
}

}  // namespace wildhop::assetc
