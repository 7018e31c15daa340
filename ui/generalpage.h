#pragma once

#include "model/menuitem.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class GeneralPage;
}

namespace corvane::sdk {
class XmlDocument;
}

namespace corvane::ui {

// The sheet's first page: the menu's items as a tree under "Menu", with buttons to add, edit, delete,
// move, copy and paste them, and the icon font library choice. It works on the copies below, filled by
// the sheet before the page opens; Commit writes the tree and the choices back into them.
class CGeneralPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CGeneralPage(QWidget* parent = nullptr);
    ~CGeneralPage() override;

    // --- Copies ---
    model::MenuItemList items;
    // Read only: passed on to the menu item dialog.
    sdk::XmlDocument* siteStructure = nullptr;
    QString iconFontName;
    // Read only: whose sub-folders are the icon fonts offered; empty for none.
    QString fontLibraryFolder;
    // Read only: where the icon list finds Font Awesome.
    QString fontAwesomeFolder;
    std::int32_t inlineSvgIcons = 0;
    // Read only: the menu's text colours, for the menu item dialog's contrast note.
    sdk::Color textColor = 0xFFFFFF;
    sdk::Color textHoverColor = 0xC8C8C8;

    // Whether the page has been shown, and so filled its controls from the copies.
    bool IsOpened() const { return opened_; }

    // The page's OK: items from the tree, depth first, and the icon font and inline flag from the
    // controls. Does nothing before the page was opened.
    void Commit();

    // The items as the page shows them now: from the tree once the page was opened, else the copies.
    model::MenuItemList CurrentItems() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Open();
    void FillTree();
    model::MenuItemList ItemsFromTree() const;
    QTreeWidgetItem* SelectedEntry() const;
    // Edit, Delete and the move buttons act on the selected item entry, so they follow the selection.
    void UpdateButtons();

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    void OnMoveUp();
    void OnMoveDown();
    void Move(int direction);
    void OnIconFontChanged();

    std::unique_ptr<Ui::GeneralPage> form_;
    QTreeWidgetItem* root_ = nullptr;
    bool opened_ = false;
};

} // namespace corvane::ui
