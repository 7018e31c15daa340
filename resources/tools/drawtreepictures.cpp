// Draws the page chooser's tree pictures (house, sheet of paper, folder) at 16, 24 and 32 pixels.
// Usage: corvane_draw_tree_pictures OUTPUT_FOLDER   (the committed files live in resources/tree/)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled to its size.
using Drawing = std::function<void(QPainter&)>;

// Later shapes cover earlier ones, so the drawing order matters. The roof's right slope passes y 8
// at x 21 and y 12 at x 25, which hides the chimney's foot at y 13, and its base at 16.5 covers
// the top of the walls at 15.
void DrawHouse(QPainter& p)
{
    const QColor outline(0x5A, 0x2E, 0x1E);
    p.setPen(QPen(outline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x9C, 0x4A, 0x32));
    p.drawRect(QRectF(21, 5, 4, 8)); // chimney
    p.setBrush(QColor(0xF4, 0xE6, 0xC8));
    p.drawRect(QRectF(7, 15, 18, 14)); // walls
    p.setBrush(QColor(0xC8, 0x4B, 0x31));
    p.drawPolygon(QPolygonF({QPointF(2.5, 16.5), QPointF(16, 3), QPointF(29.5, 16.5)})); // roof
    p.setBrush(QColor(0x8B, 0x5A, 0x2B));
    p.drawRect(QRectF(14, 20, 5, 9)); // door
    p.setBrush(QColor(0x7E, 0xC8, 0xF0));
    p.drawRect(QRectF(9, 18, 3.5, 3.5)); // window
    p.drawRect(QRectF(20.5, 18, 3.5, 3.5));
}

void DrawPage(QPainter& p)
{
    const QColor outline(0x5C, 0x63, 0x6E);
    p.setPen(QPen(outline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    // The outline leaves out the top right corner between (19, 2.5) and (25.5, 9); the triangle
    // drawn next shares that slanted edge.
    p.drawPolygon(QPolygonF(
        {QPointF(6.5, 2.5), QPointF(19, 2.5), QPointF(25.5, 9), QPointF(25.5, 29.5), QPointF(6.5, 29.5)}));
    p.setBrush(QColor(0xD8, 0xDC, 0xE2));
    p.drawPolygon(QPolygonF({QPointF(19, 2.5), QPointF(19, 9), QPointF(25.5, 9)})); // folded corner
    // Flat caps end each line exactly at its x coordinates.
    p.setPen(QPen(QColor(0x7D, 0x9C, 0xC8), 1.5, Qt::SolidLine, Qt::FlatCap));
    for (int y : {14, 18, 22, 26})
        p.drawLine(QPointF(10, y), QPointF(y == 26 ? 17 : 22, y)); // lines of text
}

void DrawFolder(QPainter& p)
{
    const QColor outline(0x9A, 0x6B, 0x0E);
    p.setPen(QPen(outline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xE0, 0xAA, 0x2E));
    p.drawPolygon(QPolygonF({QPointF(2.5, 6.5), QPointF(12, 6.5), QPointF(15, 9.5), QPointF(29.5, 9.5),
                             QPointF(29.5, 27.5), QPointF(2.5, 27.5)})); // back with its tab
    p.setBrush(QColor(0xF8, 0xD3, 0x66));
    // The front goes over the back and leans out to x 31; half the pen's width takes it to 31.75,
    // still inside the grid of 32.
    p.drawPolygon(
        QPolygonF({QPointF(2.5, 27.5), QPointF(5.5, 13.5), QPointF(31, 13.5), QPointF(29.5, 27.5)}));
}

// Stops at the first size that cannot be written; sizes saved before it stay on disk.
bool Save(const QString& folder, const char* name, const Drawing& draw)
{
    for (int size : {16, 24, 32}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it must be cleared before painting.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen scales with the shapes: at 16 pixels the factor is 0.5 and a 1.5 outline becomes
        // 0.75 pixels wide.
        painter.scale(size / 32.0, size / 32.0);
        draw(painter);
        // Painting must be finished before the image is saved.
        painter.end();
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name)).arg(size));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt removes the options it recognises from argc and argv, so the check below counts only what
    // is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // A failure skips the remaining pictures and gives exit code 1; wrong usage gives 2.
    const bool ok = Save(folder, "house", DrawHouse) && Save(folder, "page", DrawPage) &&
                    Save(folder, "folder", DrawFolder);
    return ok ? 0 : 1;
}
