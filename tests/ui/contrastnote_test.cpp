/*
 * Checks the contrast notes for a single menu item and for a whole menu: the ratios they print,
 * the items they name and whether they are flagged as low.
 */
#include "ui/contrastnote.h"

#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {

model::CMenuItem Item(const char16_t* text, sdk::Color color)
{
    model::CMenuItem item;
    item.text = text;
    item.color = color;
    return item;
}

} // namespace

class ContrastNoteTest : public QObject
{
    Q_OBJECT

private slots:
    void itemNote()
    {
        // White on black passes; its hover colour is black too.
        const ContrastNote dark = ItemContrastNote(0xFFFFFF, 0xFFFFFF, 0x000000);
        QCOMPARE(dark.text, QStringLiteral("text 21.00:1, hover 21.00:1"));
        QVERIFY(!dark.low);
        // The text passes, but the hover text on the darker hover colour does not.
        const ContrastNote hoverLow = ItemContrastNote(0x000000, 0x000000, 0x808080);
        // Black on 0x808080 is about 5.317:1 and prints as 5.31, so ratios are cut, not rounded.
        // Only the hover ratio is under 4.5, and that alone sets low.
        QCOMPARE(hoverLow.text, QStringLiteral("text 5.31:1, hover 3.33:1\nbelow 4.5:1, hard to read"));
        QVERIFY(hoverLow.low);
    }

    void menuNoteNamesTheLowestItems()
    {
        model::MenuItemList items;
        QCOMPARE(MenuContrastNote(0xFFFFFF, 0xC8C8C8, items).text, QStringLiteral("no items"));
        items.Append(Item(u"Dark", 0x202020));
        // The lowest contrast with white sits in the middle of the list, so picking the first or
        // last item would fail.
        items.Append(Item(u"Mid", 0x707070));
        items.Append(Item(u"Darker", 0x101010));
        const ContrastNote note = MenuContrastNote(0xFFFFFF, 0xFFFFFF, items);
        QCOMPARE(note.text, QStringLiteral("text 4.95:1 (Mid), hover 7.57:1 (Mid)"));
        QVERIFY(!note.low);
    }
};

QTEST_MAIN(ContrastNoteTest)
#include "contrastnote_test.moc"
