#include "shell/BackKey.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Taker {
  int id;
  std::function<bool()> take;
};

std::vector<Taker>& Takers() {
  static std::vector<Taker> takers;
  return takers;
}

int nextId = 1;

}  // namespace

int BackKey::Add(std::function<bool()> take) {
  int id = nextId++;
  Takers().push_back({id, std::move(take)});
  return id;
}

void BackKey::Remove(int id) {
  auto& takers = Takers();
  takers.erase(
      std::remove_if(takers.begin(), takers.end(), [id](const Taker& t) { return t.id == id; }),
      takers.end());
}

bool BackKey::Offer() {
  // A taker may remove itself (or others) while it runs: walk a copy.
  std::vector<Taker> takers = Takers();
  for (auto it = takers.rbegin(); it != takers.rend(); ++it)
    if (it->take && it->take()) return true;
  return false;
}
