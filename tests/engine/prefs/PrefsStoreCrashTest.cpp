#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

// The writer (tests/tools/PrefsWriter.cpp) saves round after round and reports each round
// once its Save has returned.
class Writer {
 public:
  explicit Writer(const std::string& folder) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::execl(SWAPSPRINT_PREFS_WRITER, SWAPSPRINT_PREFS_WRITER, folder.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Writer() {
    if (out_ >= 0) ::close(out_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Waits for the writer's first report, so it has opened the store.
  void WaitForFirstSave() { ReadAvailable(/*block=*/true); }

  // Kills the writer and returns the last round it reported saved.
  int Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    while (ReadAvailable(/*block=*/false)) {
    }
    return lastSaved_;
  }

 private:
  bool ReadAvailable(bool block) {
    if (!block) ::fcntl(out_, F_SETFL, O_NONBLOCK);
    char chunk[4096];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      lastSaved_ = std::stoi(pending_.substr(6, end - 6));  // "saved N"
      pending_.erase(0, end + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  int lastSaved_ = 0;
};

// Each round the writer is killed at a random moment, inside or between saves. Every round it
// reported saved must be there, and the store must hold one whole round: never half of one.
TEST(PrefsStoreTest, AWriterKilledAtRandomKeepsEverySavedRoundWhole) {
  TempFolder folder;
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int previous = 0;
  for (int kill = 0; kill < 20; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Writer writer(folder.path().string());
    ASSERT_TRUE(writer.started());
    writer.WaitForFirstSave();
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    const int saved = writer.Kill();
    ASSERT_GT(saved, previous);

    auto store = PrefsStore::Open(folder.path());
    ASSERT_TRUE(store->persistent());
    const int round = store->GetInt("round", -1);
    EXPECT_GE(round, saved);
    EXPECT_EQ(store->GetFloat("half"), static_cast<float>(round) * 0.5f);
    EXPECT_EQ(store->GetString("text"), "round " + std::to_string(round));
    EXPECT_EQ(store->GetAllKeysAndValues().size(), static_cast<std::size_t>(round) + 3);
    for (int k = 1; k <= round; ++k) ASSERT_EQ(store->GetInt("k" + std::to_string(k)), k);
    previous = round;
  }
}

}  // namespace
}  // namespace engine
