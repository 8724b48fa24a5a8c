// Renders an XPM icon as a PNG of a given size, each source pixel a square block (no smoothing),
// for installing the program's icon at the sizes desktops look for:
//   render_icon IN.xpm SIZE OUT.png
#include <QImage>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon IN.xpm SIZE OUT.png\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]), "XPM");
  const int size = std::stoi(argv[2]);
  if (icon.isNull() || size < icon.width()) {
    std::fprintf(stderr, "render_icon: cannot render %s at %d pixels\n", argv[1], size);
    return 1;
  }
  const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return scaled.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
