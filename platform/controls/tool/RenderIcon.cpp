// Writes an XPM icon as a PNG, pixel for pixel, for installing the program's icon at the size it
// is drawn at (larger sizes come from its scalable form):
//   render_icon IN.xpm OUT.png
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_icon IN.xpm OUT.png\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]), "XPM");
  if (icon.isNull()) {
    std::fprintf(stderr, "render_icon: %s is not a readable XPM image\n", argv[1]);
    return 1;
  }
  if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
