/*
 * Measures item texts against their backgrounds and words the result for a label. A background
 * counts twice: as stored, against the plain text colour, and turned by HoverColor, against the
 * hover text colour. Note then judges the lower of the two ratios, so one poor ratio is enough to
 * mark the whole note.
 */
#include "ui/contrastnote.h"

#include "codegen/hovercolor.h"
#include "sdk/contrast.h"

#include <QLabel>

#include <algorithm>

namespace corvane::ui {

namespace {

QString RatioText(double ratio)
{
    return QString::fromStdString(sdk::ContrastRatioText(ratio));
}

ContrastNote Note(QString text, double lowest)
{
    const bool low = lowest < sdk::kMinimumTextContrast;
    if (low)
        text += QStringLiteral("\nbelow 4.5:1, hard to read");
    return {text, low};
}

} // namespace

ContrastNote ItemContrastNote(sdk::Color textColor, sdk::Color textHoverColor, sdk::Color itemColor)
{
    const double text = sdk::ContrastRatio(textColor, itemColor);
    const double hover = sdk::ContrastRatio(textHoverColor, codegen::HoverColor(itemColor));
    return Note(QStringLiteral("text %1, hover %2").arg(RatioText(text), RatioText(hover)),
                std::min(text, hover));
}

ContrastNote MenuContrastNote(sdk::Color textColor, sdk::Color textHoverColor,
                              const model::MenuItemList& items)
{
    // Leaves before the loop: with no item both minima would stay 0 and the note would be marked
    // low.
    if (items.GetCount() == 0)
        return {QStringLiteral("no items"), false};
    double text = 0;
    double hover = 0;
    QString textItem;
    QString hoverItem;
    for (std::size_t i = 0; i < items.GetCount(); ++i) {
        const model::CMenuItem& item = items[i];
        const double itemText = sdk::ContrastRatio(textColor, item.color);
        const double itemHover = sdk::ContrastRatio(textHoverColor, codegen::HoverColor(item.color));
        // The first item seeds both minima; after it only a smaller ratio replaces one. With 5.0,
        // 3.2 and 3.2 the second item is named.
        if (i == 0 || itemText < text) {
            text = itemText;
            textItem = QString::fromStdU16String(item.text);
        }
        if (i == 0 || itemHover < hover) {
            hover = itemHover;
            hoverItem = QString::fromStdU16String(item.text);
        }
    }
    // One arg call with all four texts fills the marks in a single pass, so an item text that
    // holds "%3" is shown as written.
    return Note(QStringLiteral("text %1 (%2), hover %3 (%4)")
                    .arg(RatioText(text), textItem, RatioText(hover), hoverItem),
                std::min(text, hover));
}

void ReserveContrastNote(QLabel& label, int lines)
{
    label.setMinimumHeight(lines * label.fontMetrics().lineSpacing());
}

void ShowContrastNote(QLabel& label, const ContrastNote& note)
{
    // The warning is in the words; no bold face, since resolving another font on every opening of the
    // dialog cost a fifth of the time it takes to open.
    label.setText(note.text);
}

} // namespace corvane::ui
