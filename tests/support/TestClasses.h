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
// handler, a widget with a property of every kind, and another class to mistake it for.
namespace testclasses {

class TTestWidget : public TComponent {
 public:
  static constexpr const char* kClassName = "TTestWidget";
  explicit TTestWidget(TComponent& parent) : parent(&parent) {}

  void SetLeft(int value) { left = value; }
  void SetCaption(const std::string& value) { caption = value; }
  void SetEnabled(bool value) { enabled = value; }
  void SetColor(TColor value) { color = value; }
  void SetStyle(unsigned value) { style = value; }
  void SetCharset(int value) { charset = value; }
  void SetPictureData(std::span<const std::uint8_t> block);
  void SetOnPoke(TNotifyEvent event) { onPoke = std::move(event); }

  TComponent* parent;
  int left = 0;
  std::string caption;
  bool enabled = false;
  TColor color = 0;
  unsigned style = 0;
  int charset = -1;
  TPicture picture;
  TNotifyEvent onPoke;
};

// Refuses to sit inside a widget, as a control refuses a parent that cannot hold controls.
class TTestOther : public TComponent {
 public:
  static constexpr const char* kClassName = "TTestOther";
  explicit TTestOther(TComponent& parent);
};

// The registered class the test form derives from.
class TTestBase : public TComponent {
 public:
  void SetCaption(const std::string& value) { caption = value; }
  std::string caption;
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

const streaming::ClassRegistry& TestRegistry();
const streaming::FormClass& TestFormClass();

// Reads `text` into a new TTestForm.
void Read(const std::string& text, TTestForm& form);
// Checks `text` as a TTestForm's definition, building nothing.
void Check(const std::string& text);

}  // namespace testclasses
