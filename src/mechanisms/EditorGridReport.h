#pragma once

#include <string>
#include <vector>

namespace wildhop {

class ContentLibrary;

/// An authoring aid: every object of every scene (prefabs as they are placed) that carries
/// `EditorGrid` but is placed off its grid, as one line "file: object: EditorGrid.cell_size:
/// off its grid of S: at (x, y), snaps to (gx, gy)". Play snaps such objects anyway; the
/// report shows where the content and the game disagree. Scenes that cannot be described
/// are left to the content check.
std::vector<std::string> offGridObjects(ContentLibrary& content);

}  // namespace wildhop
