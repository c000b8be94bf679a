// images-match A.png B.png: exit status 0 when both pictures have the same size
// and the same colour in every pixel, 1 when they differ (the first difference
// is named), 2 when a file cannot be read.
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: images-match A.png B.png\n");
        return 2;
    }
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        if (!images[i].load(QString::fromLocal8Bit(argv[i + 1]))) {
            std::fprintf(stderr, "images-match: cannot read %s\n", argv[i + 1]);
            return 2;
        }
        images[i] = images[i].convertToFormat(QImage::Format_ARGB32);
    }
    if (images[0].size() != images[1].size()) {
        std::fprintf(stderr, "images-match: sizes differ: %dx%d against %dx%d\n", images[0].width(),
                     images[0].height(), images[1].width(), images[1].height());
        return 1;
    }
    for (int y = 0; y < images[0].height(); ++y)
        for (int x = 0; x < images[0].width(); ++x)
            if (images[0].pixel(x, y) != images[1].pixel(x, y)) {
                std::fprintf(stderr, "images-match: first difference at (%d, %d): #%08x against #%08x\n", x,
                             y, images[0].pixel(x, y), images[1].pixel(x, y));
                return 1;
            }
    return 0;
}
