/*
 * Packs the frames of all sprite sheets into one RGBA image and records where each landed.
 * buildAtlas() names, sorts and places the frames and copies their pixels; atlasJson() and
 * encodePng() then turn the finished Atlas into index text and image bytes. Sorting by name keeps
 * the entries independent of the order in which sheets arrive.
 */
#include "Atlas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "Packer.h"

namespace wildhop::assetc {

namespace {

// Points into the caller's sheets instead of copying pixels, so it is valid only while they are.
struct Source {
    std::string name;
    const SpriteFrame* frame;
    int pixelsPerUnit;
};

// The PNG writer may deliver its output in several pieces, so each is appended to the vector
// passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Atlas> buildAtlas(const std::vector<SpriteSheet>& sheets, std::string& error) {
    std::vector<Source> sources;
    for (const SpriteSheet& sheet : sheets) {
        for (const SpriteFrame& frame : sheet.frames) {
            sources.push_back({sheet.name + "/" + frame.name, &frame, sheet.pixelsPerUnit});
        }
    }
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });
    // Sorting has put equal names side by side, so comparing neighbours finds every duplicate. Two
    // equal names would overwrite each other in the JSON object.
    for (size_t i = 1; i < sources.size(); ++i) {
        if (sources[i].name == sources[i - 1].name) {
            error = "sprite " + sources[i].name + " is defined twice";
            return std::nullopt;
        }
    }

    // Kept in the order of sources, because places[i] is later read as the place of sources[i].
    std::vector<PackSize> sizes;
    for (const Source& source : sources) {
        sizes.push_back({source.frame->width, source.frame->height});
    }
    std::optional<PackResult> packed = packShelves(sizes, kAtlasPadding);
    if (!packed) {
        error = "the sprites do not fit in one " + std::to_string(kMaxAtlasSide) + "x" +
                std::to_string(kMaxAtlasSide) + " atlas";
        return std::nullopt;
    }

    Atlas atlas;
    atlas.width = packed->width;
    atlas.height = packed->height;
    // Zero bytes leave the padding transparent. Widening before the multiplication keeps the size
    // from overflowing int.
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    for (size_t i = 0; i < sources.size(); ++i) {
        const SpriteFrame& frame = *sources[i].frame;
        PackPlace place = packed->places[i];
        auto rowBytes = static_cast<size_t>(frame.width) * 4;
        for (int row = 0; row < frame.height; ++row) {
            // In an atlas 64 wide, row 1 of a frame placed at (10, 2) starts at ((2 + 1) * 64 +
            // 10) * 4 = byte 808.
            size_t to = (static_cast<size_t>(place.y + row) * atlas.width + place.x) * 4;
            std::memcpy(&atlas.rgba[to], &frame.rgba[row * rowBytes], rowBytes);
        }
        atlas.entries.push_back({sources[i].name, place.x, place.y, frame.width, frame.height,
                                 frame.pivotX, frame.pivotY, sources[i].pixelsPerUnit});
    }
    return atlas;
}

std::string atlasJson(const Atlas& atlas) {
    nlohmann::json sprites = nlohmann::json::object();
    for (const AtlasEntry& entry : atlas.entries) {
        sprites[entry.name] = {{"x", entry.x},
                               {"y", entry.y},
                               {"w", entry.width},
                               {"h", entry.height},
                               {"pivotX", entry.pivotX},
                               {"pivotY", entry.pivotY},
                               {"pixelsPerUnit", entry.pixelsPerUnit}};
    }
    nlohmann::json root = {{"pixelsPerUnit", kDefaultPixelsPerUnit},
                           {"image", "atlas.png"},
                           {"width", atlas.width},
                           {"height", atlas.height},
                           {"sprites", std::move(sprites)}};
    return root.dump(2) + "\n";
}

std::vector<uint8_t> encodePng(const Atlas& atlas) {
    std::vector<uint8_t> bytes;
    if (atlas.width <= 0 || atlas.height <= 0) {
        return bytes;
    }
    int ok = stbi_write_png_to_func(appendBytes, &bytes, atlas.width, atlas.height, 4,
                                    atlas.rgba.data(), atlas.width * 4);
    // A failed write may leave part of an image behind; clearing it makes an empty result mean
    // failure, as for an atlas without area.
    if (ok == 0) {
        bytes.clear();
    }
    return bytes;
}

}  // namespace wildhop::assetc
