/*
 * Writes a filled dump state to JSON and reads it back with jansson, so the check is on values and
 * types and not on the layout of the text. The sections cover time, scene, settings, messages,
 * sounds, logs and nodes. Jansson's getters return null or zero for a missing key or a wrong type,
 * so a lookup through a missing section fails an expectation instead of crashing.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include "engine/host/Dump.h"

namespace easel {
namespace {

TEST(DumpJson, HoldsEverySectionWithItsTypes) {
    DumpState state;
    state.time = 7.5;
    state.scene = "Splash";
    state.settings = {
        {"soundState", "bool", "", 1}, {"adData", "int", "", 150}, {"rulesMetaResponce", "text", "NULL", 0}};
    // The message is itself JSON text. It must come back as one string with its quotes escaped,
    // not as a nested object.
    state.messages = {R"({"calling_method_name":"loadAdMobBanner"})"};
    state.sounds = {{1.25, "effect", "sounds/selection.mp3"}, {2.5, "effect", "sounds/gone.mp3", true}};
    state.urls = {"market://search?q=pub:Kestrow"};
    // The byte 0xFF cannot occur in valid UTF-8, and jansson refuses to make a string from such
    // text, so the writer has to handle it before building the array.
    state.logs = {"tap", std::string("bad \xff byte")};
    DumpNode node;
    node.path = "screen/LoadingBar_0";
    node.box[2] = 600;
    node.scaleY = 0.9f;
    node.image = "loading/loadingBar.png";
    state.nodes = {node};

    const std::string text = writeDumpJson(state);
    json_error_t error;
    json_t* root = json_loads(text.c_str(), 0, &error);
    // Ends the test when the text does not parse; the message names the parser's complaint.
    ASSERT_NE(root, nullptr) << error.text;

    EXPECT_DOUBLE_EQ(json_real_value(json_object_get(root, "time")), 7.5);
    EXPECT_STREQ(json_string_value(json_object_get(root, "scene")), "Splash");
    json_t* settings = json_object_get(root, "settings");
    EXPECT_TRUE(json_is_true(json_object_get(json_object_get(settings, "soundState"), "value")));
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(settings, "adData"), "value")), 150);
    EXPECT_STREQ(json_string_value(json_object_get(json_object_get(settings, "rulesMetaResponce"), "type")),
                 "text");
    EXPECT_STREQ(json_string_value(json_array_get(json_object_get(root, "messages"), 0)),
                 R"({"calling_method_name":"loadAdMobBanner"})");
    json_t* sound = json_array_get(json_object_get(root, "sounds"), 0);
    EXPECT_DOUBLE_EQ(json_real_value(json_object_get(sound, "t")), 1.25);
    EXPECT_STREQ(json_string_value(json_object_get(sound, "call")), "effect");
    EXPECT_EQ(json_object_get(sound, "missing"), nullptr);  // only a missing file is marked
    json_t* gone = json_array_get(json_object_get(root, "sounds"), 1);
    EXPECT_TRUE(json_is_true(json_object_get(gone, "missing")));
    EXPECT_STREQ(json_string_value(json_object_get(gone, "file")), "sounds/gone.mp3");
    EXPECT_EQ(json_array_size(json_object_get(root, "logs")), 2u);  // the bad byte did not drop the line
    json_t* dumped = json_array_get(json_object_get(root, "nodes"), 0);
    EXPECT_STREQ(json_string_value(json_object_get(dumped, "path")), "screen/LoadingBar_0");
    // json_real_value gives 0 for an integer, so this also requires 600 to be written as a real
    // number.
    EXPECT_DOUBLE_EQ(json_real_value(json_array_get(json_object_get(dumped, "box"), 2)), 600);
    // The float 0.9f is not exactly 0.9 once widened to double, hence the tolerance.
    EXPECT_NEAR(json_real_value(json_array_get(json_object_get(dumped, "scale"), 1)), 0.9, 1e-6);
    // The lookups above return borrowed references, so releasing the root frees the whole tree and
    // nothing else needs a decref.
    json_decref(root);
}

}  // namespace
}  // namespace easel
