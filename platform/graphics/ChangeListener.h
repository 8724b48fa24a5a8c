#pragma once

#include <cstdint>

// Receives the change notices of one picture. A pass sends two notices for each of its 167,835
// writes, so a notice does no more than count and mark the listener dirty: no call, nothing the
// compiler must assume changes the pictures. Whoever owns the listener looks at it later.
class ChangeListener {
 public:
  ChangeListener() = default;
  ChangeListener(const ChangeListener&) = delete;
  ChangeListener& operator=(const ChangeListener&) = delete;

  void Changing() { ++changing_; }
  void Changed() {
    ++changed_;
    dirty_ = true;
  }

  bool Dirty() const { return dirty_; }
  void MarkClean() { dirty_ = false; }

  std::uint64_t ChangingCount() const { return changing_; }
  std::uint64_t ChangedCount() const { return changed_; }

 private:
  std::uint64_t changing_ = 0;
  std::uint64_t changed_ = 0;
  bool dirty_ = false;
};
