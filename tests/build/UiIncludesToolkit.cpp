// Built only by the test Build.UiCannotIncludeTheToolkit, as a source of ui/: it must not compile.
#include <QWidget>
