/*
 * Runs a round trip at start: four values are written and saved, the store is closed, and the
 * values are read back from the store fetched next.
 */
#include "engine/prefs/SaveAndReloadSample.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {

void SaveAndReloadSample::OnStart() {
  PrefsStore& before = Prefs::store();
  before.SetInt(keyPrefix + "level", level);
  before.SetInt(keyPrefix + "coins", coins);
  before.SetFloat(keyPrefix + "volume", volume);
  before.SetString(keyPrefix + "playerName", playerName);
  saved = before.Save();
  Prefs::Close();

  const PrefsStore& after = Prefs::store();
  // A missing key, or one of another kind, reads as -1, which a stored 0 cannot be mistaken for.
  reloadedLevel = after.GetInt(keyPrefix + "level", -1);
  reloadedCoins = after.GetInt(keyPrefix + "coins", -1);
  reloadedVolume = after.GetFloat(keyPrefix + "volume", -1.0f);
  reloadedPlayerName = after.GetString(keyPrefix + "playerName");
  Log::Info(std::string("Prefs sample: ") + (saved ? "saved" : "could not save") +
                " and reloaded level " + std::to_string(reloadedLevel) + ", coins " +
                std::to_string(reloadedCoins),
            this);
}

}  // namespace engine
