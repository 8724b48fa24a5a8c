/*
 * Builds, in one call, the registry that ties each class name a definition may hold to its base
 * class, its creator and its property setters. Each block binds P to the Properties table of its
 * own class, so the lambdas under it receive an object of that class. TImage and TButton name
 * TControl as their base and list only what they add, while TForm names no base and so lists its
 * own position and size. kSets passes unchanged to all four tables.
 */
#pragma once

#include "TButton.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"
#include "platform/streaming/Properties.h"

// The classes a stored definition may name, with their properties: TForm (for a form's own
// properties), TControl, TImage and TButton. With kSets false the same tables only check a
// definition; they use none of the controls' code, so the build can check the program's
// definition without the toolkit (ControlsRegistry() is the one that builds).
template <bool kSets>
streaming::ClassRegistry ControlClasses() {
  using streaming::IgnoredBoolProperty;
  using streaming::IgnoredProperty;
  using streaming::Value;
  streaming::ClassRegistry registry;
  {
    using P = streaming::Properties<TForm, kSets>;
    // The creator is empty: a form already exists when its definition is read, since LoadFormFrom
    // is handed one to fill. Width and Height start at 1 here, where TControl's start at 0.
    registry.Add(
        {"TForm",
         "",
         false,
         {},
         {P::Integer("Left", -32768, 32767, [](TForm& f, int v) { f.SetLeft(v); }),
          P::Integer("Top", -32768, 32767, [](TForm& f, int v) { f.SetTop(v); }),
          P::Integer("Width", 1, 32767, [](TForm& f, int v) { f.SetWidth(v); }),
          P::Integer("Height", 1, 32767, [](TForm& f, int v) { f.SetHeight(v); }),
          P::String("Caption", [](TForm& f, const std::string& v) { f.SetCaption(v); }),
          P::Color("Color", [](TForm& f, TColor v) { f.SetColor(v); }),
          P::Choice("Font.Charset",
                    {{"DEFAULT_CHARSET", static_cast<int>(TForm::FontCharset::Default)}},
                    [](TForm& f, int v) { f.SetFontCharset(static_cast<TForm::FontCharset>(v)); }),
          P::Color("Font.Color", [](TForm& f, TColor v) { f.SetFontColor(v); }),
          P::Integer("Font.Height", -1000, 1000, [](TForm& f, int v) { f.SetFontHeight(v); }),
          P::String("Font.Name", [](TForm& f, const std::string& v) { f.SetFontName(v); }),
          P::Members("Font.Style",
                     {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}},
                     [](TForm& f, unsigned v) { f.SetFontStyle(v); }),
          // Kept for the stored form's sake; nothing here depends on them.
          IgnoredBoolProperty("OldCreateOrder"),
          IgnoredProperty("PixelsPerInch", Value::Kind::Integer),
          IgnoredProperty("TextHeight", Value::Kind::Integer)}});
  }
  {
    using P = streaming::Properties<TControl, kSets>;
    // Holds the placement that TImage and TButton share through their base name, and has no
    // creator of its own. A Left of -5 lies within its range, a Width of -5 does not.
    registry.Add({"TControl",
                  "",
                  false,
                  {},
                  {P::Integer("Left", -32768, 32767, [](TControl& c, int v) { c.SetLeft(v); }),
                   P::Integer("Top", -32768, 32767, [](TControl& c, int v) { c.SetTop(v); }),
                   P::Integer("Width", 0, 32767, [](TControl& c, int v) { c.SetWidth(v); }),
                   P::Integer("Height", 0, 32767, [](TControl& c, int v) { c.SetHeight(v); })}});
  }
  {
    using P = streaming::Properties<TImage, kSets>;
    registry.Add({TImage::kClassName,
                  "TControl",
                  true,
                  P::Create(),
                  {P::Bool("AutoSize", [](TImage& i, bool v) { i.SetAutoSize(v); }),
                   P::Binary("Picture.Data", [](TImage& i, std::span<const std::uint8_t> v) {
                     // The span views the bytes without owning them, so `v` is good only as long
                     // as the storage behind it.
                     i.SetPictureData(v);
                   })}});
  }
  {
    using P = streaming::Properties<TButton, kSets>;
    // OnClick's handler arrives by value and is moved into the button, which spares a second copy
    // of the callable.
    registry.Add(
        {TButton::kClassName,
         "TControl",
         true,
         P::Create(),
         {P::String("Caption", [](TButton& b, const std::string& v) { b.SetCaption(v); }),
          P::Integer("TabOrder", 0, 32767, [](TButton& b, int v) { b.SetTabOrder(v); }),
          P::Event("OnClick", [](TButton& b, TNotifyEvent v) { b.SetOnClick(std::move(v)); })}});
  }
  return registry;
}
