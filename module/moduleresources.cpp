/*
 * Ties the Qt resource set to the module's load and unload, and unpacks the toolbar picture,
 * readable only while that set is registered, into a plain bitmap.
 */
#include "module/moduleresources.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <new>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitCorvaneResources()
{
    Q_INIT_RESOURCE(corvane_resources);
}
static void CleanupCorvaneResources()
{
    Q_CLEANUP_RESOURCE(corvane_resources);
}

namespace corvane::module {

namespace {

constexpr const char* kToolbarBitmap = ":/corvane/toolbar.bmp";
constexpr int kToolbarSize = 16;

} // namespace

void RegisterModuleResources()
{
    InitCorvaneResources();
}

void UnregisterModuleResources()
{
    CleanupCorvaneResources();
}

sdk::Bitmap* LoadToolbarBitmap()
{
    QImage image(QString::fromLatin1(kToolbarBitmap));
    // A missing or undecodable picture gives a null image; the exact size keeps the row copies
    // below in bounds.
    if (image.isNull() || image.width() != kToolbarSize || image.height() != kToolbarSize) {
        return nullptr;
    }
    // Gives three bytes per pixel whatever the picture's own depth.
    image = image.convertToFormat(QImage::Format_RGB888);
    auto* bitmap = new (std::nothrow) sdk::Bitmap(kToolbarSize, kToolbarSize);
    if (bitmap == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < kToolbarSize; ++y) {
        const uchar* row = image.constScanLine(y);
        // QImage may pad its rows, the target has no gaps: row 2 starts at byte 2 * 16 * 3 = 96.
        std::copy(row, row + kToolbarSize * 3, bitmap->Pixels() + std::size_t(y) * kToolbarSize * 3);
    }
    return bitmap;
}

} // namespace corvane::module
