#pragma once

namespace game {

// Scaffolding: a resolve target the application controller makes at start-up. Nothing reads it.
class TestInstance {
 public:
  int test = 1;
};

}  // namespace game
