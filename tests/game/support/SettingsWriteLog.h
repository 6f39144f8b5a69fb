#pragma once
// Records every write to the settings store, in order, as the store commits it: triggers on the store's
// table (added through a second connection, as the host app could) copy each insert and update into a
// log table. The game's own code is untouched, so the order seen is the order the game wrote in.

#include <string>
#include <vector>

namespace game_test {

struct SettingWrite {
    std::string key;
    std::string value;  // as SQLite renders it: "1"/"0" for bools, digits for ints, the text itself
    bool operator==(const SettingWrite&) const = default;
};

class SettingsWriteLog {
  public:
    // The store at path must be open (its table exists). Throws when the triggers cannot be added.
    explicit SettingsWriteLog(std::string path);
    std::vector<SettingWrite> writes() const;
    // The keys in write order.
    std::vector<std::string> keys() const;

  private:
    std::string path_;
};

}  // namespace game_test
