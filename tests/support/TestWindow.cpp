#include "TestWindow.h"

#include <string>
#include <vector>

#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/BinaryValue.h"
#include "platform/streaming/FormResources.h"

namespace {

std::string SwatchPicture() {
  TBitmap bitmap(TTestWindow::kPictureWidth, TTestWindow::kPictureHeight);
  for (int x = 0; x < bitmap.Width(); ++x) {
    for (int y = 0; y < bitmap.Height(); ++y)
      bitmap.Canvas().Pixels(x, y) = TTestWindow::StartColour(x, y);
  }
  return streaming::BinaryValue(pictureblock::Write(bitmap));
}

const std::string kDefinition =
    "TTestWindow TestWindow1 {\n"
    "  Left = 40\n"
    "  Top = 30\n"
    "  Width = 320\n"
    "  Height = 200\n"
    "  Caption = 'Test window'\n"
    "  Color = " +
    std::to_string(TTestWindow::kColor) +
    "\n"
    "  Font.Color = " +
    std::to_string(TTestWindow::kFontColor) +
    "\n"
    "  Font.Height = -" +
    std::to_string(TTestWindow::kFontPixels) +
    "\n"
    "  Font.Name = '" +
    TTestWindow::kFontName +
    "'\n"
    "  TImage Swatch {\n"
    "    Left = 10\n"
    "    Top = 10\n"
    "    Width = 20\n"
    "    Height = 10\n"
    "    AutoSize = True\n"
    "    Picture.Data = " +
    SwatchPicture() +
    "\n"
    "  }\n"
    "  TButton Third {\n"
    "    Left = 210\n"
    "    Top = 100\n"
    "    Width = 90\n"
    "    Height = 25\n"
    "    Caption = 'Third'\n"
    "    TabOrder = 2\n"
    "  }\n"
    "  TButton Second {\n"
    "    Left = 110\n"
    "    Top = 100\n"
    "    Width = 90\n"
    "    Height = 25\n"
    "    Caption = 'Second'\n"
    "    TabOrder = 1\n"
    "  }\n"
    "  TButton First {\n"
    "    Left = 10\n"
    "    Top = 100\n"
    "    Width = 90\n"
    "    Height = 25\n"
    "    Caption = 'First'\n"
    "    TabOrder = 0\n"
    "    OnClick = FirstClick\n"
    "  }\n"
    "}\n";

const streaming::RegisterFormResource kRegistration(
    TTestWindow::kClassName,
    std::span(reinterpret_cast<const std::uint8_t*>(kDefinition.data()), kDefinition.size()));

}  // namespace

void TTestWindow::FirstClick(TObject* sender) {
  lastSender = sender;
  const TColor colour = kClickColours[static_cast<std::size_t>(clicks) % std::size(kClickColours)];
  ++clicks;
  TCanvas& canvas = Swatch->Picture().Bitmap().Canvas();
  for (int x = 0; x < kPictureWidth; ++x) {
    for (int y = 0; y < kPictureHeight; ++y) canvas.Pixels(x, y) = colour;
  }
}

const streaming::PublishedTable& TTestWindow::Published() {
  using streaming::Field;
  static const streaming::PublishedTable table{
      {Field("Swatch", &TTestWindow::Swatch), Field("Third", &TTestWindow::Third),
       Field("First", &TTestWindow::First), Field("Second", &TTestWindow::Second)},
      {streaming::Method("FirstClick", &TTestWindow::FirstClick)}};
  return table;
}
