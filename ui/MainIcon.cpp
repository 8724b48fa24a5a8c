// The program's main icon: on the left a shaded disc, on the right its edge map.
#include "platform/controls/MainIcon.h"

#include "MainIcon.xpm"

namespace {

const controls::RegisterMainIcon kRegistration(kMainIcon);

}  // namespace
