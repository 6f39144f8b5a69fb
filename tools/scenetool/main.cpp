// scenetool: checks, dumps and renders Chalkwick scene files.
//   scenetool check [--assets DIR] [--sources DIR] [--compiled DIR] [--contract FILE] [--contract-dir DIR]
//                   [--schema FILE]
//   scenetool dump FILE        (a .csb by path or by name through the asset folders, or a .json source)
//   scenetool render FILE [--anim A --frame N] [--size W H] -o PNG

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/timeline/SceneFileReader.h"
#include "tools/scenetool/AssetFolders.h"
#include "tools/scenetool/RenderCommand.h"
#include "tools/scenetool/SceneCheck.h"
#include "tools/scenetool/SceneCompiler.h"
#include "tools/scenetool/SceneDump.h"

namespace {

int usage() {
    std::cerr << "usage: scenetool check [--assets DIR] [--sources DIR] [--compiled DIR] [--contract FILE]"
                 " [--contract-dir DIR] [--schema FILE]\n"
                 "       scenetool dump FILE\n"
                 "       scenetool render FILE [--anim A --frame N] [--size W H] -o PNG\n";
    // Differs from the 1 that dump returns on failure, so a script can tell a bad command line
    // from a bad file.
    return 64;
}

// The paths are fixed at build time through macros; check lets each one be replaced by its flag.
scenetool::CheckOptions defaults() {
    scenetool::CheckOptions options;
    options.assetRoot = CHALKWICK_ASSET_ROOT;
    options.sourcesDir = CHALKWICK_SCENE_SOURCES_DIR;
    options.compiledDir = CHALKWICK_COMPILED_ASSETS_DIR;
    options.contractPath = CHALKWICK_ASSET_CONTRACT;
    options.contractDir = CHALKWICK_ASSET_CONTRACT_DIR;
    options.schemaPath = CHALKWICK_SCENE_SCHEMA;
    return options;
}

int check(int argc, char** argv) {
    scenetool::CheckOptions options = defaults();
    // Starts at 2, past the program name and the command. Every flag takes a value, so the loop
    // consumes arguments in pairs: "check --assets" has argc 3, and at i = 2 there is no value
    // left, which ends in usage. When a flag is repeated, the last value wins.
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (flag == "--assets") {
            options.assetRoot = value;
        } else if (flag == "--sources") {
            options.sourcesDir = value;
        } else if (flag == "--compiled") {
            options.compiledDir = value;
        } else if (flag == "--contract") {
            options.contractPath = value;
        } else if (flag == "--contract-dir") {
            options.contractDir = value;
        } else if (flag == "--schema") {
            options.schemaPath = value;
        } else {
            return usage();
        }
    }
    return scenetool::runCheck(options, std::cout);
}

int dump(const std::string& file) {
    // Has to come before both the load by name and dumpScene, since each looks files up through
    // the asset folders.
    scenetool::useAssetFolders(CHALKWICK_ASSET_ROOT, CHALKWICK_COMPILED_ASSETS_DIR);
    std::unique_ptr<easel::SceneFileData> data;
    const std::filesystem::path path(file);
    // The extension is tested first, so a .json argument is always compiled as a source and never
    // looked up as an asset name.
    if (path.extension() == ".json") {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const scenetool::SceneCompiler compiler(CHALKWICK_SCENE_SCHEMA);
        std::string error;
        const auto bytes = compiler.compile(text.str(), error);
        if (!bytes) {
            std::cerr << file << ": " << error << "\n";
            return 1;
        }
        // Parsed under the .csb name, as SceneSet does for sources, so a.json is handed to the
        // reader as "a.csb".
        data = easel::SceneFileReader::parse(bytes->data(), bytes->size(), path.stem().string() + ".csb");
    } else if (std::filesystem::is_regular_file(path)) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        data = easel::SceneFileReader::parse(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             bytes.size(), path.filename().string());
    } else {
        // Not a file on disk as given, so the argument is taken as a name to be found through the
        // asset folders.
        data = easel::SceneFileReader::load(file);
    }
    // Nothing is printed here because the reader logs its own refusal, and dump installs no sink
    // that would catch it.
    if (data == nullptr) return 1;
    scenetool::dumpScene(*data, std::cout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "check") return check(argc, argv);
    if (command == "dump") return argc == 3 ? dump(argv[2]) : usage();
    // Drops the program name and the command: "scenetool render a.csb -o b.png" has argc 5 and
    // passes on three arguments, starting with a.csb.
    if (command == "render") return scenetool::runRender(argc - 2, argv + 2);
    return usage();
}
