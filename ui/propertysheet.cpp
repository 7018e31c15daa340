#include "ui/propertysheet.h"

#include "extension/vantrelextension.h"
#include "ui/dialogbuttons.h"
#include "ui/generalpage.h"
#include "ui/helpdocument.h"
#include "ui/properties.h"
#include "ui/stylepage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {

QString ToQString(const sdk::String& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

CMenuPropertySheet::CMenuPropertySheet(extension::CVantrelExtension& object, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), general_(new CGeneralPage), style_(new CStylePage)
{
    setObjectName(QStringLiteral("MenuPropertySheet"));
    setWindowTitle(QStringLiteral("Corvane Menu"));
    tabs_->setObjectName(QStringLiteral("pages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    general_->items = object.items;
    general_->siteStructure = &object.siteStructure;
    general_->iconFontName = ToQString(object.iconFontName);
    general_->fontLibraryFolder = ToQString(object.fontLibraryFolder);
    general_->fontAwesomeFolder = ToQString(object.fontAwesomeFolder);
    general_->inlineSvgIcons = object.inlineSvgIcons;

    sdk::persisted::CopyValues(object, style_->values);
    shownOptions_ = sdk::persisted::ReadOptions(object.breakpointData);
    style_->options = shownOptions_;
    // Each page measures contrast with what the other holds; OnPageChanged keeps them current.
    style_->SetItems(object.items);
    general_->textColor = object.textColor;
    general_->textHoverColor = object.textHoverColor;

    tabs_->addTab(general_, QStringLiteral("General"));
    tabs_->addTab(style_, QStringLiteral("Style"));
    tabs_->setCurrentIndex(0);

    // Made after the pages, so that Tab goes through the page shown, then OK, Cancel and Help, then the
    // page tabs; the sheet opens in the first control of the General page, its item tree.
    buttons_ =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons_->setObjectName(QStringLiteral("buttonBox"));
    UsePlainButtonTexts(*buttons_);
    layout->addWidget(buttons_);
    for (QWidget* next = general_->nextInFocusChain(); general_->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }

    connect(tabs_, &QTabWidget::currentChanged, this, &CMenuPropertySheet::OnPageChanged);
    connect(buttons_, &QDialogButtonBox::accepted, this, &CMenuPropertySheet::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &CMenuPropertySheet::reject);
    // Both pages have help, so the button serves either; the sheet stays open.
    connect(buttons_, &QDialogButtonBox::helpRequested, this, &CMenuPropertySheet::ShowHelp);
    // Removed again when the sheet is destroyed.
    qApp->installEventFilter(this);
}

CMenuPropertySheet::~CMenuPropertySheet() = default;

// The signal arrives after the switch, so shownPage_ still names the page being left while index
// names the new one.
void CMenuPropertySheet::OnPageChanged(int index)
{
    if (returning_)
        return;
    // Leaving the Style page commits it; a timing field without an integer keeps the user there.
    if (tabs_->widget(shownPage_) == style_) {
        if (QWidget* field = style_->InvalidField()) {
            // setCurrentWidget emits currentChanged at once, and the flag makes that nested call
            // return. shownPage_ stays as it is, since the Style page is on view again.
            returning_ = true;
            tabs_->setCurrentWidget(style_);
            returning_ = false;
            style_->RefuseField(field);
            return;
        }
        style_->Commit();
        general_->textColor = style_->values.textColor;
        general_->textHoverColor = style_->values.textHoverColor;
    }
    if (tabs_->widget(index) == style_)
        style_->SetItems(general_->CurrentItems());
    shownPage_ = index;
}

void CMenuPropertySheet::ShowHelp()
{
    const HelpOpening opening = OpenHelpDocument();
    if (opening.problem.empty())
        return;
    // Where the guide is matters most: the user can still open it by hand.
    QMessageBox::warning(
        this, windowTitle(),
        QStringLiteral("The guide %1 could not be opened: %2.")
            .arg(QString::fromStdString(opening.path), QString::fromStdString(opening.problem)));
}

// Climbs from a popup to the window of its parent until it meets the sheet or a window that is no
// popup. A separate dialog opened over the sheet therefore does not count as part of it, and its
// keys are left alone.
bool CMenuPropertySheet::BelongsToSheet(const QWidget* widget) const
{
    const QWidget* window = widget->window();
    // A drop-down list or colour grid is a window of its own, parented to its control.
    while (window && window != this && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window == this;
}

// Installed on the application, so it sees every widget's events before the widget does. Returning
// false lets the event go on; returning true consumes it.
bool CMenuPropertySheet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->modifiers() & Qt::AltModifier))
        return false;
    int step = 0;
    // Shift with Tab can arrive as Key_Tab with the modifier or as Key_Backtab; both step
    // backwards.
    if (key->key() == Qt::Key_Tab)
        step = (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    else if (key->key() == Qt::Key_Backtab)
        step = -1;
    auto* widget = static_cast<QWidget*>(watched);
    if (step == 0 || !BelongsToSheet(widget))
        return false;

    // Close an open popup before its page is hidden. A drop-down list is closed through the combo
    // box found among its parents, so that the box updates its own state; other popups are closed
    // directly.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && BelongsToSheet(popup)) {
        QComboBox* list = nullptr;
        for (QWidget* above = popup->parentWidget(); above && !list; above = above->parentWidget())
            list = qobject_cast<QComboBox*>(above);
        if (list)
            list->hidePopup();
        else
            popup->close();
    }
    const int count = tabs_->count();
    // Adding count keeps the left operand from going negative, as % keeps its sign in C++. With
    // two pages, stepping back from page 0 gives (0 - 1 + 2) % 2 = 1.
    tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
    return true;
}

void CMenuPropertySheet::accept()
{
    // A Style page that was never opened is neither checked nor committed, so its values go back
    // as they were loaded.
    if (style_->IsOpened()) {
        if (QWidget* field = style_->InvalidField()) {
            if (tabs_->currentWidget() != style_) {
                returning_ = true;
                tabs_->setCurrentWidget(style_);
                // The handler is silenced during this switch, so shownPage_ is set here.
                // Otherwise, leaving the Style page later would skip its check and commit.
                shownPage_ = tabs_->currentIndex();
                returning_ = false;
            }
            style_->RefuseField(field);
            return;
        }
        style_->Commit();
    }
    // Reached only once the Style page has passed its check, so a refusal leaves the General page
    // uncommitted.
    general_->Commit();
    QDialog::accept();
}

void CMenuPropertySheet::WriteBack(extension::CVantrelExtension& object) const
{
    // The Style page's copies hold every stored value; those it does not edit come back as they went in,
    // and the General page's own come after.
    sdk::persisted::CopyValues(style_->values, object);
    sdk::persisted::WriteOptions(shownOptions_, style_->options, object.breakpointData);
    object.items = general_->items;
    object.iconFontName = general_->iconFontName.toStdU16String();
    object.inlineSvgIcons = general_->inlineSvgIcons;

    // Comes last, after WriteOptions has put the changed options into breakpointData.
    object.StoreBreakpointData();
}

void ShowPropertySheet(extension::CVantrelExtension& object, sdk::WindowHandle parent)
{
    // Widgets need the host's application object; the module never makes one of its own.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // A local object, so the pages still exist when WriteBack reads them after exec returns.
    CMenuPropertySheet sheet(object, static_cast<QWidget*>(parent));
    if (sheet.exec() == QDialog::Accepted)
        sheet.WriteBack(object);
}

} // namespace corvane::ui
