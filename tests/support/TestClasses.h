#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/TPicture.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/FormReader.h"
#include "platform/streaming/PublishedTable.h"

// Classes for reading definitions without any toolkit: a form with two widget fields and one
// handler, a widget with a property of every kind that may stand inside anything, its parent
// class, another class to mistake it for that stands only inside a form, a form whose field is of
// the parent class, and one whose field's class has no name of its own.
namespace testclasses {

// How many objects of the classes below that a definition creates have been made; the tests
// reset it.
inline int objectsMade = 0;

// A class that a definition cannot create, only inherit from.
class TTestControl : public TComponent {
 public:
  static constexpr const char* kClassName = "TTestControl";
  void SetLeft(int value) noexcept { left = value; }
  int left = 0;
};

class TTestWidget : public TTestControl {
 public:
  static constexpr const char* kClassName = "TTestWidget";
  explicit TTestWidget(TComponent& parent) : parent(&parent) { ++objectsMade; }

  void SetCaption(const std::string& value) noexcept { caption = value; }
  void SetEnabled(bool value) noexcept { enabled = value; }
  void SetColor(TColor value) noexcept { color = value; }
  void SetStyle(unsigned value) noexcept { style = value; }
  void SetCharset(int value) noexcept { charset = value; }
  void SetPictureData(std::span<const std::uint8_t> block);
  void SetOnPoke(TNotifyEvent event) noexcept { onPoke = std::move(event); }

  TComponent* parent;
  std::string caption;
  bool enabled = false;
  TColor color = 0;
  unsigned style = 0;
  int charset = -1;
  TPicture picture;
  TNotifyEvent onPoke;
};

// The registered class the test forms derive from.
class TTestBase : public TComponent {
 public:
  void SetCaption(const std::string& value) noexcept { caption = value; }
  std::string caption;
};

// Made only inside a form, as a control is.
class TTestOther : public TComponent {
 public:
  static constexpr const char* kClassName = "TTestOther";
  explicit TTestOther(TTestBase&) { ++objectsMade; }
};

class TTestForm : public TTestBase {
 public:
  TTestWidget* Widget1 = nullptr;
  TTestWidget* Widget2 = nullptr;

  void Widget1Poke(TObject* sender) {
    ++pokes;
    lastSender = sender;
  }
  int pokes = 0;
  TObject* lastSender = nullptr;

  static const streaming::PublishedTable& Published();
};

// A form with one field of the parent class.
class TTestHolder : public TTestBase {
 public:
  TTestControl* Held = nullptr;

  static const streaming::PublishedTable& Published();
};

// A slip the reader must not let through: a class that takes its parent's name, so that checking
// the name alone would let any TTestControl fill a field of it.
class TTestUnnamed : public TTestControl {};

class TTestMisnamed : public TTestBase {
 public:
  TTestUnnamed* Held = nullptr;

  static const streaming::PublishedTable& Published();
};

const streaming::ClassRegistry& TestRegistry();
const streaming::FormClass& TestFormClass();
const streaming::FormClass& TestHolderClass();
const streaming::FormClass& TestMisnamedClass();

// Reads `text` into a new form of `formClass`.
void Read(const std::string& text, TComponent& form,
          const streaming::FormClass& formClass = TestFormClass());
// Checks `text` as a definition of `formClass`, building nothing.
void Check(const std::string& text, const streaming::FormClass& formClass = TestFormClass());

}  // namespace testclasses
