#include "Unit1.h"

#include "edge/GradientPasses.h"
#include "platform/base/NeverDestroyed.h"

TForm1* Form1 = nullptr;

const streaming::PublishedTable& TForm1::Published() {
  using streaming::Field;
  using streaming::Method;
  static const NeverDestroyed<streaming::PublishedTable> table(streaming::PublishedTable{
      {Field("Image1", &TForm1::Image1), Field("Image2", &TForm1::Image2),
       Field("Image3", &TForm1::Image3), Field("Image4", &TForm1::Image4),
       Field("Button1", &TForm1::Button1), Field("Button2", &TForm1::Button2),
       Field("Button3", &TForm1::Button3)},
      {Method("Button1Click", &TForm1::Button1Click), Method("Button2Click", &TForm1::Button2Click),
       Method("Button3Click", &TForm1::Button3Click)}});
  return *table;
}

void TForm1::Button1Click(TObject*) {
  edge::HorizontalPass(Image1->Picture(), Image2->Picture());
}

void TForm1::Button2Click(TObject*) {
  edge::VerticalPass(Image1->Picture(), Image3->Picture());
}

void TForm1::Button3Click(TObject*) {
  // Starts from Image1, not from the maps in Image2 and Image3, so neither other button need be
  // clicked first.
  edge::CombinedPass(Image1->Picture(), Image4->Picture());
}
