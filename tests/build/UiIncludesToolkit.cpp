// Built only by the test Build.UiCannotIncludeTheToolkit, with what ui/ links: it must not compile.
#include <QWidget>
