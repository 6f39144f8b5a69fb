/*
 * Checks a set of scene files against the asset folders and against JSON contracts that list what
 * the game relies on. runCheck sets the folders, fills a SceneSet, lets one Checker go through
 * each file in the set and then each contract, and prints what was gathered. Findings go into two
 * shared lists: problems make the exit status 1, notes are printed but leave it alone. Contract
 * paths are resolved through the SceneSet, so the set has to be filled before a Checker runs.
 * expandPattern turns a pattern with variables into concrete names and serves both the run-time
 * file list and the owned node paths.
 */
#include "tools/scenetool/SceneCheck.h"

#include <jansson.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
// The values of one variable: {"from": A, "to": B} or a list of strings or integers.
bool variableValues(json_t* choices, std::vector<std::string>& values, std::string& error) {
    // Both ends are included and equal ends are allowed: from 3 to 5 gives "3", "4", "5", and from
    // 3 to 3 gives just "3". The numbers are written without padding, so names with leading zeros
    // need a list of strings instead.
    if (json_is_object(choices)) {
        json_t* from = json_object_get(choices, "from");
        json_t* to = json_object_get(choices, "to");
        if (!json_is_integer(from) || !json_is_integer(to) ||
            json_integer_value(from) > json_integer_value(to)) {
            error = "a range needs integers \"from\" <= \"to\"";
            return false;
        }
        for (json_int_t n = json_integer_value(from); n <= json_integer_value(to); ++n)
            values.push_back(std::to_string(n));
        return true;
    }
    // An empty list is refused because combining names with no values would leave no names at all,
    // and the pattern would then pass without anything being looked up.
    if (json_is_array(choices) && json_array_size(choices) > 0) {
        std::size_t index = 0;
        json_t* value = nullptr;
        json_array_foreach(choices, index, value) {
            if (json_is_string(value))
                values.emplace_back(json_string_value(value));
            else if (json_is_integer(value))
                values.push_back(std::to_string(json_integer_value(value)));
            else {
                // Values read before the bad one stay in the vector; expandPattern gives up on
                // failure and drops its local copy.
                error = "a list of values holds strings or integers";
                return false;
            }
        }
        return true;
    }
    error = "values are {\"from\": A, \"to\": B} or a non-empty list";
    return false;
}

}  // namespace

// Builds the names from left to right: literal text is appended to each name so far, and each
// variable multiplies the names by its values. With n from 1 to 2, "a{n}.png" goes from "" to "a",
// then "a1" and "a2", then "a1.png" and "a2.png". On failure names is left half built, so callers
// must not use it.
bool expandPattern(const std::string& pattern, json_t* variables, std::vector<std::string>& names,
                   std::string& error) {
    // Starts with one empty name, not an empty list, so the loops below have something to extend.
    // It also drops whatever the caller had in the vector, and an empty pattern yields one empty
    // name.
    names = {""};
    std::size_t at = 0;
    while (at < pattern.size()) {
        // Text from the current position up to the next "{" is literal; with no further "{" the
        // whole rest is literal and the loop ends after appending it.
        const std::size_t open = pattern.find('{', at);
        const std::string literal =
            pattern.substr(at, open == std::string::npos ? std::string::npos : open - at);
        for (std::string& name : names) name += literal;
        if (open == std::string::npos) break;
        const std::size_t close = pattern.find('}', open);
        if (close == std::string::npos) {
            error = "a \"{\" without its \"}\"";
            return false;
        }
        const std::string variable = pattern.substr(open + 1, close - open - 1);
        json_t* choices = json_object_get(variables, variable.c_str());
        // "pattern" cannot be a variable because the callers pass the whole contract entry as the
        // variables object, and in a runtime entry that key holds the pattern itself. An empty
        // "{}" is refused too.
        if (variable.empty() || variable == "pattern" || choices == nullptr) {
            error = "no values for {" + variable + "}";
            return false;
        }
        std::vector<std::string> values;
        if (!variableValues(choices, values, error)) {
            // variableValues gives the bare reason; the variable's name is put in front here, and
            // the callers add the pattern and the contract or scene file.
            error = "{" + variable + "}: " + error;
            return false;
        }
        // Each name is paired with each value, so the counts multiply: 3 names and 4 values give
        // 12. The leftmost variable changes slowest, as in "a1", "a2", "b1", "b2". A separate
        // vector is needed because names is being read while the new list grows.
        std::vector<std::string> expanded;
        for (const std::string& name : names)
            for (const std::string& value : values) expanded.push_back(name + value);
        names = std::move(expanded);
        at = close + 1;
    }
    return true;
}

namespace {

using easel::SceneFileData;
using easel::SceneNodeData;
using easel::SceneNodeKind;

// Holds references to the scene set and both lists, so the three must outlive it. It keeps no
// other state between calls, and checkFile and checkContract may be called any number of times,
// each adding to the lists.
class Checker {
  public:
    Checker(SceneSet& scenes, std::vector<std::string>& problems, std::vector<std::string>& notes)
        : scenes_(scenes), problems_(problems), notes_(notes) {}

    void checkFile(const std::string& name, const SceneFileData& file) {
        // The chain lists the files entered through references, starting with the one being
        // checked, so a file that refers to itself is caught at the first step.
        std::vector<std::string> chain{name};
        checkNode(name, file.root, "", chain);
        if (!file.timeline) return;
        for (const easel::TrackData& track : file.timeline->tracks) {
            // Just a note, since a timeline may be meant for a node of another scene. When a
            // contract binds it to one, checkBinding looks the tracks up there and a missing node
            // is a problem.
            if (scenes_.resolve(file.root, track.path) == nullptr)
                notes_.push_back(name + ": own timeline track \"" + track.path + "\" (" +
                                 easel::timelinePropertyName(track.property) +
                                 ") finds no node in its own tree");
            // Image keys name pictures of their own, which the walk over the nodes does not see.
            // They are checked even when the track found no node above.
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
            // The value may be null when loading failed or a non-object when the JSON was
            // something else; json_decref accepts null, so one call covers both.
            json_decref(contract);
            return;
        }
        const std::string shortName = std::filesystem::path(contractPath).filename().string();
        const char* fileName = nullptr;
        json_t* entry = nullptr;
        json_object_foreach(contract, fileName, entry) {
            // Keys that start with "_" are skipped, which leaves room in a contract for entries
            // that are not scene files.
            if (fileName[0] == '_') continue;
            // This one key holds a list of file name patterns, where the other keys are scene file
            // names with an object of expectations.
            if (std::string_view(fileName) == "runtime") {
                checkRuntime(shortName, entry);
                continue;
            }
            checkEntry(fileName, entry);
        }
        // The entries and their strings belong to the contract, so it is released after the loop;
        // the messages have copied the text they need.
        json_decref(contract);
    }

  private:
    // Walks the tree depth first, building the path that appears in messages: "" for the root, "a"
    // for its child, "a/b" below that. The chain is handed on for references and comes back
    // unchanged, because checkReference removes what it adds.
    void checkNode(const std::string& file, const SceneNodeData& node, const std::string& path,
                   std::vector<std::string>& chain) {
        const std::string where = file + ": node \"" + path + "\"";
        switch (node.kind) {
            case SceneNodeKind::Sprite:
            case SceneNodeKind::ProgressBar:
                // A missing image name is a note, while a name that leads to no file is a problem.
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
        // A new set for each parent, so the same name under two different parents is fine. Unnamed
        // children are left out, and three children with one name give two notes.
        std::set<std::string> names;
        for (const SceneNodeData& child : node.children) {
            if (!child.name.empty() && !names.insert(child.name).second)
                notes_.push_back(where + " has two children named \"" + child.name +
                                 "\"; the game finds the first");
            checkNode(file, child, path.empty() ? child.name : path + "/" + child.name, chain);
        }
    }

    // Used for the pictures of nodes and for those of timeline image keys. The answer depends on
    // the folders that useAssetFolders set, which is why runCheck calls it first.
    void checkImage(const std::string& file, const std::string& path, const std::string& image) {
        if (!easel::Files::instance().exists(image))
            problems_.push_back(file + ": node \"" + path + "\": image \"" + image + "\" not found");
    }

    void checkParticles(const std::string& where, const std::string& plist) {
        if (plist.empty()) {
            problems_.push_back(where + " names no particle file");
            return;
        }
        // The path is looked up just to tell a file that is not there from one that is found but
        // that ParticleConfig will not load, so each gets its own message.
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
        // Tested before the lookup, so a reference back to a file on the chain is reported and not
        // followed.
        if (closesCycle(chain, node.file, where)) return;
        const SceneFileData* other = scenes_.find(node.file);
        if (other == nullptr) {
            problems_.push_back(where + ": scene file \"" + node.file + "\" not found");
            return;
        }
        // Walk the referenced tree for cycles only; its own pictures are checked with its own file.
        chain.push_back(node.file);
        findCycles(*other, other->root, chain, where);
        // Restores the chain for the next sibling. Without this, two references to the same file
        // side by side would look like a cycle.
        chain.pop_back();
    }

    // True, and reported, when `file` is already on the chain of references being followed.
    bool closesCycle(const std::vector<std::string>& chain, const std::string& file,
                     const std::string& where) {
        if (std::find(chain.begin(), chain.end(), file) == chain.end()) return false;
        // Spells out the whole way round: with A and B on the chain and A met again, the text
        // reads "A -> B -> A". A cycle is reported from each set file that leads into it, so C
        // referring to A also gives "C -> A -> B -> A".
        std::string cycle;
        for (const std::string& name : chain) cycle += name + " -> ";
        problems_.push_back(where + " makes a cycle: " + cycle + file);
        return true;
    }

    void findCycles(const SceneFileData& file, const SceneNodeData& node, std::vector<std::string>& chain,
                    const std::string& where) {
        // `where` stays that of the reference in the checked file where the walk began, however
        // deep the cycle is found.
        if (node.kind == SceneNodeKind::Reference && !node.file.empty()) {
            // Stopping here is what ends the recursion: a name already on the chain is not entered
            // again.
            if (closesCycle(chain, node.file, where)) return;
            // A file that cannot be found is passed over quietly, since this walk looks for cycles
            // alone; checkReference reports missing files for the references it meets directly.
            if (const SceneFileData* other = scenes_.find(node.file)) {
                chain.push_back(node.file);
                findCycles(*other, other->root, chain, where);
                chain.pop_back();
            }
        }
        for (const SceneNodeData& child : node.children) findCycles(file, child, chain, where);
    }

    // A missing key or a value that is not an array gives an empty list, as jansson treats its
    // size as 0, so the keys of a contract entry are optional. Items that are not strings are
    // dropped without a message.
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

    // Takes the parts of one contract entry in turn. A missing scene file ends the check, as
    // nothing else could be resolved; later failures are gathered so that one run shows them
    // together.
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
        // Without a timeline this is reported once, and the test inside the loop below keeps each
        // animation from being reported as well.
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
            // Without a timeline the end counts as -1, so even frame 0 is reported. With a
            // duration of 60, frame 60 passes and 61 does not.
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
            // Both are null when the key is absent or is not a string, so one test covers either
            // mistake.
            if (timelineFile == nullptr || on == nullptr) {
                problems_.push_back(fileName + ": a timelines entry needs \"file\" and \"on\"");
                continue;
            }
            checkBinding(fileName, *file, timelineFile, on);
        }
        // The kind must be exactly Sprite: a progress bar carries an image as well but is still
        // reported here.
        for (const std::string& path : strings(entry, "sprites")) {
            const SceneNodeData* node = scenes_.resolve(file->root, path);
            if (node == nullptr)
                problems_.push_back(fileName + ": missing node \"" + path +
                                    "\" (the game gives it pictures)");
            else if (node->kind != SceneNodeKind::Sprite)
                problems_.push_back(fileName + ": node \"" + path +
                                    "\" must be a sprite (the game gives it pictures), is a " +
                                    easel::sceneNodeKindName(node->kind));
        }
        json_t* owned = json_object_get(entry, "owned");
        // Leaves before the bindings are collected, which are needed for the owned rules alone.
        if (json_array_size(owned) == 0) return;
        const std::vector<Binding> bound = bindings(*file, entry);
        json_t* rule = nullptr;
        json_array_foreach(owned, index, rule) checkOwned(fileName, *file, bound, rule);
    }

    // One usable timeline binding: the node that track paths start from, the scene whose timeline
    // is played on it, and that scene's name for messages. The pointers are borrowed from the
    // scene set.
    struct Binding {
        const SceneNodeData* on = nullptr;
        const SceneFileData* source = nullptr;
        std::string file;
    };

    // Collects the bindings that can be followed and drops the rest without a word, because
    // checkEntry has already reported those through checkBinding. Each one returned has a node and
    // a source with a timeline, which checkOwned relies on when it dereferences them.
    std::vector<Binding> bindings(const SceneFileData& file, json_t* entry) {
        std::vector<Binding> out;
        std::size_t index = 0;
        json_t* binding = nullptr;
        json_array_foreach(json_object_get(entry, "timelines"), index, binding) {
            const char* timelineFile = json_string_value(json_object_get(binding, "file"));
            const char* on = json_string_value(json_object_get(binding, "on"));
            if (timelineFile == nullptr || on == nullptr) continue;
            const SceneNodeData* node = scenes_.resolve(file.root, on);
            const SceneFileData* source = scenes_.find(timelineFile);
            if (node != nullptr && source != nullptr && source->timeline)
                out.push_back({node, source, timelineFile});
        }
        return out;
    }

    // No timeline bound in this entry keys an owned property of an owned node while one of the `during`
    // animations plays (any keyframe when there is no `during`).
    void checkOwned(const std::string& fileName, const SceneFileData& file, const std::vector<Binding>& bound,
                    json_t* rule) {
        const std::vector<std::string> nodes = strings(rule, "nodes");
        const std::vector<std::string> properties = strings(rule, "properties");
        const std::vector<std::string> during = strings(rule, "during");
        // Tests for the key, not for an empty list. With no "during" any key counts; with a list,
        // even an empty one, just the named animations do.
        const bool always = json_object_get(rule, "during") == nullptr;
        if (nodes.empty() || properties.empty()) {
            problems_.push_back(fileName + ": an owned entry needs \"nodes\" and \"properties\"");
            return;
        }
        // A misspelt property would match no track below, and the rule would seem to hold without
        // having tested anything.
        for (const std::string& property : properties) {
            if (!isPropertyName(property))
                problems_.push_back(fileName + ": owned property \"" + property +
                                    "\" is not a timeline property");
        }
        for (const std::string& animation : during) {
            // One bound timeline with the animation is enough, as the others may belong to
            // different parts of the scene. A name that none of them has would make the rule pass
            // unseen.
            const bool known = std::any_of(bound.begin(), bound.end(), [&](const Binding& binding) {
                return binding.source->timeline->findAnimation(animation) != nullptr;
            });
            if (!known)
                problems_.push_back(fileName + ": owned entry plays \"" + animation +
                                    "\", which no timeline of this file's bindings has");
        }
        std::vector<std::string> paths;
        for (const std::string& pattern : nodes) {
            std::vector<std::string> expanded;
            std::string error;
            // The rule itself supplies the variables, so their values sit beside "nodes" and
            // "properties". A pattern that fails is reported and the others are still checked.
            if (!expandPattern(pattern, rule, expanded, error)) {
                problems_.push_back(fileName + ": owned node \"" + pattern + "\": " + error);
                continue;
            }
            paths.insert(paths.end(), expanded.begin(), expanded.end());
        }
        for (const std::string& path : paths) {
            const SceneNodeData* node = scenes_.resolve(file.root, path);
            if (node == nullptr) {
                problems_.push_back(fileName + ": missing node \"" + path + "\" (owned by the game)");
                continue;
            }
            for (const Binding& binding : bound) {
                for (const easel::TrackData& track : binding.source->timeline->tracks) {
                    const std::string property = easel::timelinePropertyName(track.property);
                    // Compared by name, which discards most unrelated tracks before the path
                    // lookup below.
                    if (std::find(properties.begin(), properties.end(), property) == properties.end())
                        continue;
                    // The two paths start at different places, so the nodes they lead to are
                    // compared and not the text. For a timeline bound on "panel", the track "icon"
                    // and the owned path "panel/icon" mean the same node.
                    if (scenes_.resolve(*binding.on, track.path) != node) continue;
                    // An empty answer means the track leaves the node alone at the times that
                    // matter; otherwise the text is the end of the message.
                    const std::string playing = keyedWhile(*binding.source->timeline, track, during, always);
                    if (!playing.empty())
                        problems_.push_back(fileName + ": \"" + binding.file + "\" keys " + property +
                                            " of \"" + path + "\", which the game owns" + playing);
                }
            }
        }
    }

    // "" when no animation of `during` drives the track (any key counts when there is no `during`);
    // otherwise the words for the report.
    static std::string keyedWhile(const easel::TimelineData& timeline, const easel::TrackData& track,
                                  const std::vector<std::string>& during, bool always) {
        // Names the frame of the first keyframe, as a place to start looking in the timeline.
        if (always) return " (frame " + std::to_string(track.keyframes.front().frame) + ")";
        for (const std::string& name : during) {
            const easel::AnimationData* animation = timeline.findAnimation(name);
            // An animation this timeline lacks is skipped, since another binding may be the one
            // that has it. The first match in the order of `during` is returned, so a track gives
            // one line even if several animations drive it.
            if (animation != nullptr && easel::trackMovesWithin(track, animation->start, animation->end))
                return " during \"" + name + "\"";
        }
        return "";
    }

    // Compares with the same names that checkOwned gets for the tracks, so the two cannot differ
    // in spelling. A property added to the enum has to be added to this list too, or contracts
    // naming it will be refused.
    static bool isPropertyName(const std::string& name) {
        for (easel::TimelineProperty property :
             {easel::TimelineProperty::Position, easel::TimelineProperty::Scale,
              easel::TimelineProperty::Rotation, easel::TimelineProperty::Anchor,
              easel::TimelineProperty::Opacity, easel::TimelineProperty::Color,
              easel::TimelineProperty::Visible, easel::TimelineProperty::Image})
            if (name == easel::timelinePropertyName(property)) return true;
        return false;
    }

    // Every file the game loads by a name it builds: each pattern's variables expanded over their values.
    void checkRuntime(const std::string& contractName, json_t* list) {
        const std::string where = contractName + ": runtime";
        // Looping over something that is not an array would simply do nothing, so the wrong type
        // has to be reported explicitly.
        if (!json_is_array(list)) {
            problems_.push_back(where + " must be a list of patterns");
            return;
        }
        std::size_t index = 0;
        json_t* item = nullptr;
        json_array_foreach(list, index, item) {
            const char* pattern = json_string_value(json_object_get(item, "pattern"));
            if (pattern == nullptr) {
                // The entry is given by its position counted from 0, as there is no pattern to
                // name it by.
                problems_.push_back(where + " entry " + std::to_string(index) + " has no \"pattern\"");
                continue;
            }
            std::vector<std::string> names;
            std::string error;
            // The entry serves as its own variables object: pattern "card{n}.png" with "n" from 1
            // to 3 looks for card1.png, card2.png and card3.png, and each one missing gets a line.
            if (!expandPattern(pattern, item, names, error)) {
                problems_.push_back(where + " \"" + pattern + "\": " + error);
                continue;
            }
            for (const std::string& name : names) {
                if (!easel::Files::instance().exists(name))
                    problems_.push_back(where + ": \"" + name + "\" not found (pattern \"" + pattern + "\")");
            }
        }
    }

    // Resolves the tracks of one scene's timeline from a node of another scene, as the contract
    // says the game plays it. The first failure among node, file and timeline ends the check,
    // since the track lookup needs all three.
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
        // Several tracks can share a path, for example position and scale of one node, so a path
        // without a node is reported once.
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
    // Has to come before the set is filled and checked, because lookups through Files depend on
    // these folders.
    useAssetFolders(options.assetRoot, options.compiledDir);
    // Refusals are reported as problems below; the engine's own lines would only repeat them.
    easel::Log::setEchoLevel(easel::LogLevel::Error);

    std::vector<std::string> problems;
    std::vector<std::string> notes;
    SceneSet scenes;
    // Files that fail to compile or load go into the same problems list, so they count towards the
    // exit status even though there is no scene to check.
    if (!options.sourcesDir.empty()) scenes.addSources(options.sourcesDir, options.schemaPath, problems);
    if (!options.compiledDir.empty()) scenes.addCompiled(options.compiledDir, problems);

    Checker checker(scenes, problems, notes);
    for (const auto& [name, file] : scenes.files()) checker.checkFile(name, *file);
    if (!options.contractPath.empty()) checker.checkContract(options.contractPath);
    if (!options.contractDir.empty()) {
        std::vector<std::string> contracts;
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an empty loop instead of an
        // exception, and is reported after it. Subfolders are not entered.
        for (const auto& item : std::filesystem::directory_iterator(options.contractDir, error))
            if (item.path().extension() == ".json") contracts.push_back(item.path().string());
        if (error) problems.push_back("contract folder " + options.contractDir + ": " + error.message());
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(contracts.begin(), contracts.end());
        for (const std::string& contract : contracts) checker.checkContract(contract);
    }

    // Notes come first, so the errors stand next to the closing count, which covers problems
    // alone.
    for (const std::string& note : notes) out << "note: " << note << "\n";
    for (const std::string& problem : problems) out << "error: " << problem << "\n";
    out << "check: " << scenes.files().size() << " scene files, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace scenetool
