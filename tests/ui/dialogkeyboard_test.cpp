/*
 * Opens the property sheet, the item dialog and the page chooser, then walks their widgets to
 * prove that no mnemonic is taken twice and that each visible input control has a name to be
 * announced by. The helpers decide from widget type, visibility and focus policy what to check, so
 * a test method only brings a window into the state of interest. Each test gets a temporary
 * profile before its window is built, and the sheet is torn down before the extension object it
 * was built on. The Ctrl+Tab test picks its starting points with the same helper as the name
 * check.
 */
#include "extension/vantrelextension.h"
#include "sdk/xmldocument.h"
#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/menuitemdialog.h"
#include "ui/propertysheet.h"
#include "ui/selectpagedialog.h"
#include "uitestsupport.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

// Keyboard and screen reader use of every dialog, checked by walking their widgets: whatever a dialog
// adds later is covered without a test of its own.
using namespace corvane;
using namespace corvane::ui;

namespace {

// Home is the current page and has one bookmark, about has none. The item dialog's "./about.html"
// row depends on that second page being in the structure.
const std::u16string kSite = uR"(<site><page name="Home" url="./index.html" current_page="true">
<bookmark name="top"/></page><page name="about" url="./about.html"/></site>)";

// The controls a user can tab to and type into, pick from or press. The parts of a compound control
// (a drop-down's field, an up-down edit's field) count as the control itself.
bool IsInputControl(const QWidget& widget)
{
    // The climb stops at the window, so only ancestors inside the same window can disqualify a
    // widget. The line edit inside an editable combo box is dropped here because its parent is the
    // combo box, which is then counted once, as itself.
    for (const QWidget* above = widget.parentWidget(); above && !above->isWindow();
         above = above->parentWidget()) {
        if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above) ||
            qobject_cast<const QAbstractItemView*>(above))
            return false;
    }
    // TabFocus is a single bit that StrongFocus and WheelFocus contain as well, so the mask
    // accepts those policies and rejects ClickFocus and NoFocus. The type list then leaves out
    // focusable containers that take no input themselves.
    return (widget.focusPolicy() & Qt::TabFocus) &&
           (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
            qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
            qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget));
}

// An escaped ampersand is parked as \x01 while the single ones are removed, otherwise both halves
// of "&&" would vanish. "Save && E&xit" becomes "Save \x01 E&xit", then "Save \x01 Exit", then
// "Save & Exit".
QString WithoutMnemonic(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What a screen reader announces the control by: its accessible name, else the label whose buddy it is
// (Qt reports that label as the control's name or its labelling relation), else a button's own text.
QString NameOf(const QWidget& control, const QList<QLabel*>& labels)
{
    if (!control.accessibleName().isEmpty())
        return control.accessibleName();
    // A buddy label with empty text is passed over, so a later label for the same control, or the
    // button's text, can still supply the name.
    for (const QLabel* label : labels) {
        if (label->buddy() == &control && !label->text().isEmpty())
            return WithoutMnemonic(label->text());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return WithoutMnemonic(button->text());
    // An empty result means that nothing names the control, which CheckKeyboardAndNames reports as
    // a failure.
    return QString();
}

// Every mnemonic the window offers while it shows what it shows now, each with what carries it.
QMultiMap<QString, QString> Mnemonics(QWidget& window)
{
    // A multimap keeps both texts when two widgets claim the same key; a plain map would overwrite
    // the first and hide the clash.
    QMultiMap<QString, QString> found;
    const auto add = [&found](const QString& text) {
        // The key comes back as a shortcut such as Alt+P for "&Page:", and empty for text without
        // a mnemonic. Comparing keys instead of letters makes "&Page" and "to&p" clash, as they do
        // for the user.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            found.insert(key.toString(), text);
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Visibility is asked relative to the window, so widgets on a tab page that is not showing
        // are left out. Two tab pages may therefore use the same letter, which is why sheetPages
        // runs once for each page.
        if (!widget->isVisibleTo(&window))
            continue;
        // A label counts only with a buddy, since without one its mnemonic moves the focus
        // nowhere.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        }
    }
    return found;
}

// Fails on a mnemonic used twice and on an input control without a name.
void CheckKeyboardAndNames(QWidget& window)
{
    const QMultiMap<QString, QString> mnemonics = Mnemonics(window);
    for (const QString& key : mnemonics.uniqueKeys()) {
        const QStringList carriers = mnemonics.values(key);
        // A failing QVERIFY2 records the failure and returns from this helper only; the calling
        // test method goes on with its next statement.
        QVERIFY2(carriers.size() == 1,
                 qPrintable(key + QStringLiteral(" on ") + carriers.join(QLatin1String(", "))));
    }

    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    int controls = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !IsInputControl(*widget))
            continue;
        ++controls;
        QVERIFY2(
            !NameOf(*widget, labels).isEmpty(),
            qPrintable(QStringLiteral("%1 (%2) has no name")
                           .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()))));
    }
    // Without this count a window that shows no input control at all would pass, because the loop
    // above would have checked nothing.
    QVERIFY(controls > 0);
}

} // namespace

class DialogKeyboardTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testing::TemporaryProfile> profile_;
    std::unique_ptr<extension::CVantrelExtension> object_;
    std::unique_ptr<sdk::XmlDocument> site_;
    std::unique_ptr<CMenuPropertySheet> sheet_;

    // Returns null when the window does not become active in time, so callers verify the pointer
    // before using it. Being exposed would not be enough here: key events go to the focus widget,
    // and QApplication has one only in an active window.
    CMenuPropertySheet* OpenSheet()
    {
        object_ = std::make_unique<extension::CVantrelExtension>();
        object_->SetSiteStructure(kSite);
        sheet_ = std::make_unique<CMenuPropertySheet>(*object_);
        sheet_->show();
        if (!QTest::qWaitForWindowActive(sheet_.get()))
            return nullptr;
        return sheet_.get();
    }

    std::unique_ptr<CMenuItemDialog> OpenItemDialog(const QString& url)
    {
        site_ = std::make_unique<sdk::XmlDocument>();
        site_->Parse(kSite);
        auto dialog = std::make_unique<CMenuItemDialog>();
        // The fields are filled in before show(), so the dialog opens on them. site_ stays a
        // member because the dialog is handed a bare pointer and the document has to outlive it.
        dialog->siteStructure = site_.get();
        dialog->iconFontName = QStringLiteral("Font Awesome");
        dialog->fontAwesomeFolder = QStringLiteral(CORVANE_FONT_AWESOME);
        dialog->text = QStringLiteral("Email");
        dialog->icon = QStringLiteral("envelope");
        dialog->url = url;
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog.get());
        return dialog;
    }

private slots:
    void init() { profile_ = std::make_unique<testing::TemporaryProfile>(); }
    void cleanup()
    {
        // The sheet was built on a reference to the extension object, so it goes first; the
        // profile goes last, after the objects that were created under it.
        sheet_.reset();
        object_.reset();
        site_.reset();
        profile_.reset();
    }

    void sheetPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("General") << 0;
        QTest::newRow("Style") << 1;
    }

    void sheetPages()
    {
        QFETCH(int, page);
        CMenuPropertySheet* sheet = OpenSheet();
        QVERIFY(sheet);
        sheet->Tabs()->setCurrentIndex(page);
        CheckKeyboardAndNames(*sheet);
    }

    // One row for each form the link can take, because the link decides which fields are visible
    // and the checks see visible widgets only.
    void itemDialog_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("external web address") << "http://example.org";
        QTest::newRow("page in this project") << "./about.html";
        QTest::newRow("email address") << "mailto:team@example.org";
        QTest::newRow("file") << "file:///srv/price list.pdf";
        QTest::newRow("smart link") << "smartlink://next";
    }

    void itemDialog()
    {
        QFETCH(QString, url);
        const std::unique_ptr<CMenuItemDialog> dialog = OpenItemDialog(url);
        CheckKeyboardAndNames(*dialog);

        // The owner-drawn controls say what they hold, not only show it.
        auto* icons = dialog->findChild<QComboBox*>(QStringLiteral("iconCombo"));
        QAccessibleInterface* iconList = QAccessible::queryAccessibleInterface(icons);
        QVERIFY(iconList);
        // The expected icon is the one OpenItemDialog assigned. No colour is assigned there, so
        // the description below is that of the colour the dialog starts with.
        QCOMPARE(iconList->text(QAccessible::Value), QStringLiteral("envelope"));
        auto* color = dialog->findChild<CColorPicker*>(QStringLiteral("colorPicker"));
        QCOMPARE(QAccessible::queryAccessibleInterface(color)->text(QAccessible::Description),
                 QStringLiteral("#FF0000 Red"));
    }

    void pageChooser()
    {
        site_ = std::make_unique<sdk::XmlDocument>();
        site_->Parse(kSite);
        CSelectPageDialog dialog;
        dialog.siteStructure = site_.get();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CheckKeyboardAndNames(dialog);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab from every control of both pages, and from every drop-down list and
    // colour grid while it is open.
    void ctrlTabSwitchesPagesFromEveryControl()
    {
        CMenuPropertySheet* sheet = OpenSheet();
        QVERIFY(sheet);
        QTabWidget* tabs = sheet->Tabs();
        // The expected page is written as (page + 1) % 2, which fits a sheet of exactly two pages:
        // 0 leads to 1 and 1 leads back to 0.
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QWidget* shown = tabs->widget(page);
            for (QWidget* control : shown->findChildren<QWidget*>()) {
                if (!control->isVisibleTo(sheet) || !control->isEnabled() || !IsInputControl(*control))
                    continue;
                const QByteArray name = control->objectName().toLatin1();
                control->setFocus(Qt::TabFocusReason);
                // The key goes to whatever holds the focus, which can be an inner part of the
                // control. After the switch the focus is on the other page, so the way back is
                // sent from there and not from the control.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                QVERIFY2(tabs->currentIndex() == (page + 1) % 2, name.constData());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                Qt::ControlModifier | Qt::ShiftModifier);
                QVERIFY2(tabs->currentIndex() == page, name.constData());

                QWidget* popup = nullptr;
                if (auto* list = qobject_cast<QComboBox*>(control)) {
                    list->showPopup();
                    popup = list->view();
                } else if (auto* picker = qobject_cast<CColorPicker*>(control)) {
                    picker->OpenPopup();
                    popup = picker->Popup();
                }
                if (!popup)
                    continue;
                QVERIFY2(QApplication::activePopupWidget(), name.constData());
                // The open list or grid receives the key itself. It has to close and hand the page
                // switch on to the sheet, so both effects are checked.
                QTest::keyClick(popup, Qt::Key_Tab, Qt::ControlModifier);
                QVERIFY2(tabs->currentIndex() == (page + 1) % 2, name.constData());
                QVERIFY2(!QApplication::activePopupWidget(), name.constData());
                // The popup check left the other page showing, and the next control could not take
                // the focus on a hidden page.
                tabs->setCurrentIndex(page);
            }
        }
    }
};

QTEST_MAIN(DialogKeyboardTest)
#include "dialogkeyboard_test.moc"
