// Must not compile: a class registered with a base it does not derive from. The build's test
// compiles it and expects the compiler's refusal.
#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "platform/streaming/ClassRegistry.h"

const streaming::RegisteredClass kWrongBase =
    streaming::Registered<TImage, TForm>(TImage::StoredClass());
