// wildhop_assetc: compiles the text sources under assets/ into the atlas and sound files the
// game loads. Errors print as `file:line: what is wrong`, one a line, and exit with 1.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wildhop_assetc SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path sourceDir = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(sourceDir, ec)) {
        std::fprintf(stderr, "%s:1: not a folder of asset sources\n", argv[1]);
        return 1;
    }
    wildhop::assetc::CompileResult result = wildhop::assetc::compileAssets(sourceDir);
    for (const wildhop::assetc::SourceError& error : result.errors) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
    }
    if (!result.errors.empty()) {
        return 1;
    }
    std::string problem = wildhop::assetc::writeOutputs(result.files, argv[2]);
    if (!problem.empty()) {
        std::fprintf(stderr, "wildhop_assetc: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
