// Saves round after round into the store in argv[1] and prints "saved N" after each Save has
// returned, until it is killed. The durability test kills it at random moments.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/prefs/PrefsStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer FOLDER\n");
    return 2;
  }
  auto store = engine::PrefsStore::Open(argv[1]);
  if (!store->persistent()) return 1;
  for (std::int32_t round = store->GetInt("round") + 1;; ++round) {
    store->SetInt("k" + std::to_string(round), round);
    store->SetInt("round", round);
    store->SetFloat("half", static_cast<float>(round) * 0.5f);
    store->SetString("text", "round " + std::to_string(round));
    if (!store->Save()) return 1;
    const std::string line = "saved " + std::to_string(round) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
}
