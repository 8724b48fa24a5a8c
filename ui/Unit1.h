#pragma once

#include "platform/controls/TButton.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "platform/streaming/PublishedTable.h"

// The main window: the photograph, its three edge maps, and a button for each map. The window
// and its controls come from the stored definition ui/Unit1.form.
class TForm1 : public TForm {
 public:
  static constexpr const char* kClassName = "TForm1";

  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image3 = nullptr;
  TImage* Image4 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);

  static const streaming::PublishedTable& Published();
};

extern TForm1* Form1;
