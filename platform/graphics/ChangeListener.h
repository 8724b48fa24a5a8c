#pragma once

#include <cstdint>

// Receives the change notices of one picture. A pass sends two notices for each of its 167,835
// writes, so a notice only counts and marks the listener dirty; a subclass hears once per dirty
// spell, when the listener turns dirty, and decides then what to do (a view asks for a repaint).
class ChangeListener {
 public:
  ChangeListener() = default;
  ChangeListener(const ChangeListener&) = delete;
  ChangeListener& operator=(const ChangeListener&) = delete;
  virtual ~ChangeListener() = default;

  void Changing() { ++changing_; }
  void Changed() {
    ++changed_;
    if (!dirty_) {
      dirty_ = true;
      TurnedDirty();
    }
  }

  bool Dirty() const { return dirty_; }
  void MarkClean() { dirty_ = false; }

  std::uint64_t ChangingCount() const { return changing_; }
  std::uint64_t ChangedCount() const { return changed_; }

 protected:
  virtual void TurnedDirty() {}

 private:
  std::uint64_t changing_ = 0;
  std::uint64_t changed_ = 0;
  bool dirty_ = false;
};
