#pragma once

#include "sdk/persistedvalues.h"

#include <QDialog>

class QDialogButtonBox;
class QTabWidget;

namespace corvane::extension {
class CVantrelExtension;
}

namespace corvane::ui {

class CGeneralPage;
class CStylePage;

// The modal property sheet "Corvane Menu": the General and Style pages with OK, Cancel and Help. The
// pages work on copies taken from the object when the sheet is made; WriteBack puts them back.
class CMenuPropertySheet final : public QDialog
{
    Q_OBJECT

public:
    CMenuPropertySheet(extension::CVantrelExtension& object, QWidget* parent = nullptr);
    ~CMenuPropertySheet() override;

    CGeneralPage& General() const { return *general_; }
    CStylePage& Style() const { return *style_; }
    QTabWidget* Tabs() const { return tabs_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

    // Writes the pages' copies (the Style page's settings, then the items, icon font and inline flag of the
    // General page) into object, and the options' entries where the user changed them; called after the
    // sheet ended with OK.
    void WriteBack(extension::CVantrelExtension& object) const;

    // OK: each opened page commits its controls; a page that refuses keeps the sheet open.
    void accept() override;

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab switch pages from every control of the sheet, an open drop-down
    // list or colour grid included, which would otherwise keep the keys to itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BelongsToSheet(const QWidget* widget) const;
    // Help: opens the guide, or says why it could not and where the guide is.
    void ShowHelp();
    void OnPageChanged(int index);

    QTabWidget* tabs_;
    QDialogButtonBox* buttons_ = nullptr;
    CGeneralPage* general_;
    CStylePage* style_;
    // The options as the object held them when the sheet was made.
    sdk::persisted::Options shownOptions_;
    int shownPage_ = 0;
    bool returning_ = false;
};

} // namespace corvane::ui
