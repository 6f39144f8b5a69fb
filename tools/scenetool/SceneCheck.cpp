#include "tools/scenetool/SceneCheck.h"

#include <jansson.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/platform/Files.h"
#include "tools/scenetool/AssetFolders.h"
#include "tools/scenetool/SceneSet.h"

namespace scenetool {
namespace {

using easel::SceneFileData;
using easel::SceneNodeData;
using easel::SceneNodeKind;

class Checker {
  public:
    Checker(SceneSet& scenes, std::vector<std::string>& problems, std::vector<std::string>& notes)
        : scenes_(scenes), problems_(problems), notes_(notes) {}

    void checkFile(const std::string& name, const SceneFileData& file) {
        std::vector<std::string> chain{name};
        checkNode(name, file.root, "", chain);
        if (!file.timeline) return;
        for (const easel::TrackData& track : file.timeline->tracks) {
            if (scenes_.resolve(file.root, track.path) == nullptr)
                notes_.push_back(name + ": own timeline track \"" + track.path + "\" (" +
                                 easel::timelinePropertyName(track.property) +
                                 ") finds no node in its own tree");
            if (track.property != easel::TimelineProperty::Image) continue;
            for (const easel::KeyframeData& key : track.keyframes) checkImage(name, track.path, key.image);
        }
    }

    void checkContract(const std::string& contractPath) {
        json_error_t error;
        json_t* contract = json_load_file(contractPath.c_str(), 0, &error);
        if (contract == nullptr || !json_is_object(contract)) {
            problems_.push_back("contract " + contractPath + " is not a JSON object (line " +
                                std::to_string(error.line) + ": " + error.text + ")");
            json_decref(contract);
            return;
        }
        const char* fileName = nullptr;
        json_t* entry = nullptr;
        json_object_foreach(contract, fileName, entry) {
            if (fileName[0] == '_') continue;
            checkEntry(fileName, entry);
        }
        json_decref(contract);
    }

  private:
    void checkNode(const std::string& file, const SceneNodeData& node, const std::string& path,
                   std::vector<std::string>& chain) {
        const std::string where = file + ": node \"" + path + "\"";
        switch (node.kind) {
            case SceneNodeKind::Sprite:
            case SceneNodeKind::ProgressBar:
                if (node.image.empty()) {
                    notes_.push_back(where + " is a " + easel::sceneNodeKindName(node.kind) +
                                     " without an image");
                } else {
                    checkImage(file, path, node.image);
                }
                break;
            case SceneNodeKind::Particles:
                checkParticles(where, node.plist);
                break;
            case SceneNodeKind::Reference:
                checkReference(file, node, path, chain);
                break;
            case SceneNodeKind::Node:
                break;
        }
        std::set<std::string> names;
        for (const SceneNodeData& child : node.children) {
            if (!child.name.empty() && !names.insert(child.name).second)
                notes_.push_back(where + " has two children named \"" + child.name +
                                 "\"; the game finds the first");
            checkNode(file, child, path.empty() ? child.name : path + "/" + child.name, chain);
        }
    }

    void checkImage(const std::string& file, const std::string& path, const std::string& image) {
        if (!easel::Files::instance().exists(image))
            problems_.push_back(file + ": node \"" + path + "\": image \"" + image + "\" not found");
    }

    void checkParticles(const std::string& where, const std::string& plist) {
        if (plist.empty()) {
            problems_.push_back(where + " names no particle file");
            return;
        }
        const std::string full = easel::Files::instance().fullPath(plist);
        if (full.empty()) {
            problems_.push_back(where + ": particle file \"" + plist + "\" not found");
            return;
        }
        if (!easel::ParticleConfig::load(plist))
            problems_.push_back(where + ": particle file \"" + plist + "\" is refused");
    }

    void checkReference(const std::string& file, const SceneNodeData& node, const std::string& path,
                        std::vector<std::string>& chain) {
        const std::string where = file + ": reference \"" + path + "\"";
        if (node.file.empty()) {
            problems_.push_back(where + " names no file");
            return;
        }
        if (closesCycle(chain, node.file, where)) return;
        const SceneFileData* other = scenes_.find(node.file);
        if (other == nullptr) {
            problems_.push_back(where + ": scene file \"" + node.file + "\" not found");
            return;
        }
        // Walk the referenced tree for cycles only; its own pictures are checked with its own file.
        chain.push_back(node.file);
        findCycles(*other, other->root, chain, where);
        chain.pop_back();
    }

    // True, and reported, when `file` is already on the chain of references being followed.
    bool closesCycle(const std::vector<std::string>& chain, const std::string& file,
                     const std::string& where) {
        if (std::find(chain.begin(), chain.end(), file) == chain.end()) return false;
        std::string cycle;
        for (const std::string& name : chain) cycle += name + " -> ";
        problems_.push_back(where + " makes a cycle: " + cycle + file);
        return true;
    }

    void findCycles(const SceneFileData& file, const SceneNodeData& node, std::vector<std::string>& chain,
                    const std::string& where) {
        if (node.kind == SceneNodeKind::Reference && !node.file.empty()) {
            if (closesCycle(chain, node.file, where)) return;
            if (const SceneFileData* other = scenes_.find(node.file)) {
                chain.push_back(node.file);
                findCycles(*other, other->root, chain, where);
                chain.pop_back();
            }
        }
        for (const SceneNodeData& child : node.children) findCycles(file, child, chain, where);
    }

    static std::vector<std::string> strings(json_t* entry, const char* key) {
        std::vector<std::string> out;
        json_t* array = json_object_get(entry, key);
        std::size_t index = 0;
        json_t* value = nullptr;
        json_array_foreach(array, index, value) {
            if (json_is_string(value)) out.emplace_back(json_string_value(value));
        }
        return out;
    }

    void checkEntry(const std::string& fileName, json_t* entry) {
        const SceneFileData* file = scenes_.find(fileName);
        if (file == nullptr) {
            problems_.push_back(fileName + ": scene file missing (the game loads it)");
            return;
        }
        for (const std::string& path : strings(entry, "nodes")) {
            if (scenes_.resolve(file->root, path) == nullptr)
                problems_.push_back(fileName + ": missing node \"" + path + "\"");
        }
        const std::vector<std::string> animations = strings(entry, "animations");
        if (!animations.empty() && !file->timeline) problems_.push_back(fileName + ": has no timeline");
        for (const std::string& animation : animations) {
            if (file->timeline && file->timeline->findAnimation(animation) == nullptr)
                problems_.push_back(fileName + ": missing animation \"" + animation + "\"");
        }
        json_t* frames = json_object_get(entry, "frames");
        std::size_t index = 0;
        json_t* frame = nullptr;
        json_array_foreach(frames, index, frame) {
            const json_int_t wanted = json_integer_value(frame);
            const int last = file->timeline ? file->timeline->duration : -1;
            if (wanted > last)
                problems_.push_back(fileName + ": frame " + std::to_string(wanted) +
                                    " is past the timeline's end (" + std::to_string(last) + ")");
        }
        json_t* timelines = json_object_get(entry, "timelines");
        json_t* binding = nullptr;
        json_array_foreach(timelines, index, binding) {
            const char* timelineFile = json_string_value(json_object_get(binding, "file"));
            const char* on = json_string_value(json_object_get(binding, "on"));
            if (timelineFile == nullptr || on == nullptr) {
                problems_.push_back(fileName + ": a timelines entry needs \"file\" and \"on\"");
                continue;
            }
            checkBinding(fileName, *file, timelineFile, on);
        }
    }

    void checkBinding(const std::string& fileName, const SceneFileData& file, const std::string& timelineFile,
                      const std::string& on) {
        const std::string where = fileName + ": timeline of \"" + timelineFile + "\" on \"" + on + "\"";
        const SceneNodeData* node = scenes_.resolve(file.root, on);
        if (node == nullptr) {
            problems_.push_back(where + ": missing node \"" + on + "\"");
            return;
        }
        const SceneFileData* source = scenes_.find(timelineFile);
        if (source == nullptr) {
            problems_.push_back(where + ": scene file \"" + timelineFile + "\" missing");
            return;
        }
        if (!source->timeline) {
            problems_.push_back(where + ": \"" + timelineFile + "\" has no timeline");
            return;
        }
        std::set<std::string> reported;
        for (const easel::TrackData& track : source->timeline->tracks) {
            if (scenes_.resolve(*node, track.path) == nullptr && reported.insert(track.path).second)
                problems_.push_back(where + ": no node for track \"" + track.path + "\"");
        }
    }

    SceneSet& scenes_;
    std::vector<std::string>& problems_;
    std::vector<std::string>& notes_;
};

}  // namespace

int runCheck(const CheckOptions& options, std::ostream& out) {
    useAssetFolders(options.assetRoot, options.compiledDir);
    // Refusals are reported as problems below; the engine's own lines would only repeat them.
    easel::Log::setEchoLevel(easel::LogLevel::Error);

    std::vector<std::string> problems;
    std::vector<std::string> notes;
    SceneSet scenes;
    if (!options.sourcesDir.empty()) scenes.addSources(options.sourcesDir, options.schemaPath, problems);
    if (!options.compiledDir.empty()) scenes.addCompiled(options.compiledDir, problems);

    Checker checker(scenes, problems, notes);
    for (const auto& [name, file] : scenes.files()) checker.checkFile(name, *file);
    if (!options.contractPath.empty()) checker.checkContract(options.contractPath);

    for (const std::string& note : notes) out << "note: " << note << "\n";
    for (const std::string& problem : problems) out << "error: " << problem << "\n";
    out << "check: " << scenes.files().size() << " scene files, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace scenetool
