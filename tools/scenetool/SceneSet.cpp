/*
 * Builds a set of parsed scenes keyed by .csb name and answers lookups by file name and by node
 * path. Sources are compiled in memory and go through the same reader as compiled files, so both
 * end up as the same kind of data. A file that fails is reported in problems and skipped, and the
 * rest are still read. Sources have to be added before compiled files for them to take precedence.
 * Lookups that miss the set load through easel::SceneFileReader and are remembered in a second
 * map, so files() lists only what was added from the folders.
 */
#include "tools/scenetool/SceneSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/timeline/SceneFileReader.h"
#include "engine/timeline/SceneReader.h"
#include "tools/scenetool/SceneCompiler.h"

namespace scenetool {
namespace {

std::vector<std::filesystem::path> filesWithExtension(const std::string& folder,
                                                      const std::string& extension) {
    std::vector<std::filesystem::path> found;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and the callers add no problem for it.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the order of reported problems the same from
    // run to run.
    std::sort(found.begin(), found.end());
    return found;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the reader's refusal line instead of printing it twice.
class LineCatcher {
  public:
    // The sink is shared by the whole program and captures this object's address, which is why the
    // class cannot be copied. Only one catcher may be alive at a time, since a second would take
    // over the sink and clear it when it ends.
    LineCatcher() {
        easel::Log::setSink([this](easel::LogLevel level, const std::string& line) {
            if (level >= easel::LogLevel::Warning) lines_.push_back(line);
        });
    }
    ~LineCatcher() { easel::Log::setSink(nullptr); }
    LineCatcher(const LineCatcher&) = delete;
    LineCatcher& operator=(const LineCatcher&) = delete;
    std::string joined() const {
        std::string out;
        for (const std::string& line : lines_) out += (out.empty() ? "" : "; ") + line;
        return out;
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace

void SceneSet::addSources(const std::string& folder, const std::string& schemaPath,
                          std::vector<std::string>& problems) {
    const SceneCompiler compiler(schemaPath);
    if (!compiler.ok()) {
        problems.push_back("cannot read the schema " + schemaPath);
        return;
    }
    for (const std::filesystem::path& source : filesWithExtension(folder, ".json")) {
        // Foo.json is stored as "Foo.csb", the key under which addCompiled and find look for it.
        const std::string name = source.stem().string() + ".csb";
        std::string error;
        const auto bytes = compiler.compile(readAll(source), error);
        if (!bytes) {
            problems.push_back(source.filename().string() + " does not compile: " + error);
            continue;
        }
        // Lives for one loop pass, so the joined lines belong to this file alone.
        LineCatcher lines;
        auto data = easel::SceneFileReader::parse(bytes->data(), bytes->size(), name);
        if (data == nullptr) {
            problems.push_back(name + " does not load: " + lines.joined());
            continue;
        }
        files_[name] = std::move(data);
    }
}

void SceneSet::addCompiled(const std::string& folder, std::vector<std::string>& problems) {
    for (const std::filesystem::path& file : filesWithExtension(folder, ".csb")) {
        const std::string name = file.filename().string();
        // Works only if addSources ran earlier. A source that failed to compile or load is not in
        // the set, so its compiled file is still read here.
        if (files_.count(name) != 0) continue;  // the source is the truth
        const std::string bytes = readAll(file);
        LineCatcher lines;
        auto data = easel::SceneFileReader::parse(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  bytes.size(), name);
        if (data == nullptr) {
            problems.push_back(name + " does not load: " + lines.joined());
            continue;
        }
        files_[name] = std::move(data);
    }
}

const easel::SceneFileData* SceneSet::find(std::string_view name) {
    const std::string key(name);
    if (const auto found = files_.find(key); found != files_.end()) return found->second.get();
    if (const auto found = loadedThroughFiles_.find(key); found != loadedThroughFiles_.end())
        return found->second.get();
    // Keeps the reader's warnings out of the log; the caller learns of a failure only from the
    // null result.
    LineCatcher quiet;
    auto data = easel::SceneFileReader::load(name);
    const easel::SceneFileData* result = data.get();
    // A failed load is stored as a null pointer too, so the same name is not tried again. The
    // scene is owned by the map, and the returned pointer stays valid while its entry does.
    loadedThroughFiles_[key] = std::move(data);
    return result;
}

// The first match wins, so a child from the referenced file hides the reference's own child of the
// same name. The referenced root itself is not compared, only its children. Once depth reaches the
// limit, the file is no longer opened and just the node's own children are searched.
const easel::SceneNodeData* SceneSet::childNamed(const easel::SceneNodeData& node, std::string_view name,
                                                 int depth) {
    // The builder puts a reference's file content first, then its own children.
    if (node.kind == easel::SceneNodeKind::Reference && depth < easel::SceneReader::kMaxReferenceDepth) {
        if (const easel::SceneFileData* other = find(node.file)) {
            for (const easel::SceneNodeData& child : other->root.children)
                if (child.name == name) return &child;
        }
    }
    for (const easel::SceneNodeData& child : node.children)
        if (child.name == name) return &child;
    return nullptr;
}

// Walks one segment at a time, and depth counts the non-empty ones. "a//b" looks up "a" at depth
// 0, skips the empty segment, then looks up "b" at depth 1. An empty path returns root itself, and
// the walk stops at the first name not found.
const easel::SceneNodeData* SceneSet::resolve(const easel::SceneNodeData& root, std::string_view path) {
    const easel::SceneNodeData* node = &root;
    int depth = 0;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) node = childNamed(*node, segment, depth++);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

}  // namespace scenetool
