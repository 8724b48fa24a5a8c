#include "RunHandler.h"

#include "TImage.h"

void RunHandler(const TNotifyEvent& handler, TObject* sender) {
  if (handler) handler(sender);
  TImage::AskRepaintsOfChangedViews();
}
