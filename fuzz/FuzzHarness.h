#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wildhop::fuzz {

/// One kind of file the game reads, fed with arbitrary bytes. Each entry point loads the
/// bytes the way the game does (through the content checks); whatever passes is built and
/// run for a few frames. None may crash, hang or grow without bound on any input.
using Entry = void (*)(const uint8_t* data, size_t size);

void scene(const uint8_t* data, size_t size);        // scenes/*.scene.json
void prefab(const uint8_t* data, size_t size);       // prefabs/*.prefab.json
void settings(const uint8_t* data, size_t size);     // settings.json
void controller(const uint8_t* data, size_t size);   // animations/*.controller.json
void effect(const uint8_t* data, size_t size);       // effects/*.effect.json
void tiledMap(const uint8_t* data, size_t size);     // levels/*.tmj
void tileset(const uint8_t* data, size_t size);      // tilesets/*.tsj
void inputScript(const uint8_t* data, size_t size);  // --input scripts

struct Target {
    const char* name;  // the fuzz target's name and its regression folder under tests/fuzz/
    Entry entry;
    const char* seeds;  // content/ folder (or file) whose files seed its corpus
};

/// Every target, for the regression test that replays tests/fuzz/<name>/.
const std::vector<Target>& targets();

}  // namespace wildhop::fuzz
