#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : _id(g_nextId++), _alive(std::make_shared<Object*>(this)) {}

// Handles read the cell, so clearing it here makes every outstanding Ref read as null.
Object::~Object() {
  *_alive = nullptr;
}

}  // namespace engine
