#pragma once
// Every key the game keeps in the preference store. The names are part of the saved data: a store
// written by an earlier run must read the same, so a name here never changes.
#include <string>
#include <string_view>

namespace flume {

struct PrefKeys {
    static constexpr std::string_view Cash = "Cash";                        // int: coin balance
    static constexpr std::string_view Level_Number = "Level_Number";        // int: next level number, from 1
    static constexpr std::string_view SceneNumber = "SceneNumber";          // int: level set in unlock keys
    static constexpr std::string_view Level_Completed = "Level_Completed";  // int: never advanced
    static constexpr std::string_view EquipedItem = "EquipedItem";          // int: selected vehicle
    static constexpr std::string_view EquipeItem = "EquipeItem";            // int: equipped store item
    static constexpr std::string_view CurrentItem = "CurrentItem";          // int: also the equipped item
    static constexpr std::string_view Sound = "Sound";                      // int: 1 = item store clicks
    static constexpr std::string_view RateUs = "RateUs";                    // int: 1 = rating prompt followed
    static constexpr std::string_view G_Sound = "G_Sound";                  // float: sound volume slider
    static constexpr std::string_view G_Music = "G_Music";                  // float: music volume slider
    static constexpr std::string_view ConsentSet = "ConsentSet";            // int, presence = asked
    static constexpr std::string_view ConsentPanel = "ConsentPanel";        // int: 1 = consent answered
    static constexpr std::string_view Privacy = "Privacy";                  // int: 1 = policy accepted

    // "BuyItem_<k>": 1 = vehicle k and item k are owned.
    static std::string buyItemKey(int k);
    // "levels_<S>_<i>": 1 = level index i of level set S is unlocked.
    static std::string levelUnlockKey(int sceneNumber, int levelIndex);
};

}  // namespace flume
