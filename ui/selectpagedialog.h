#pragma once

#include "ui/resizablelayout.h"

#include <QString>

#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class SelectPageDialog;
}

namespace corvane::sdk {
class XmlDocument;
class XmlNode;
} // namespace corvane::sdk

namespace corvane::ui {

// The page chooser: the site structure's folders and pages as a tree; OK with a page ends it.
// It remembers the last folder the user opened in the profile's "Settings" as "LastExpanded".
class CSelectPageDialog final : public CResizableDialog
{
    Q_OBJECT

public:
    // What the menu item dialog shows while an item has no page yet.
    static const QString kNoPagePlaceholder;

    explicit CSelectPageDialog(QWidget* parent = nullptr);
    ~CSelectPageDialog() override;

    // The host's site structure; it outlives the dialog. Its child iteration is used while filling.
    sdk::XmlDocument* siteStructure = nullptr;
    // The page to select on opening; empty or kNoPagePlaceholder for none.
    QString preselectName;
    // The chosen page; read it only after the dialog ended with OK.
    sdk::XmlNode* chosenNode = nullptr;

    // The first entry, depth first from "Web Site", labelled text in any case.
    QTreeWidgetItem* FindEntryByText(const QString& text) const;

    QTreeWidget* Tree() const;
    QPushButton* OkButton() const;

    // OK, Enter and double-click: ends with a selected page; a folder or the root keeps it open.
    void accept() override;

protected:
    std::vector<LayoutEntry> LayoutTable() const override;
    void showEvent(QShowEvent* event) override;

private:
    void Open();
    void OnSelectionChanged();
    void OnExpanded(QTreeWidgetItem* entry);

    std::unique_ptr<Ui::SelectPageDialog> form_;
    QTreeWidgetItem* root_ = nullptr;
    bool opened_ = false;
};

} // namespace corvane::ui
