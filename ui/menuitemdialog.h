#pragma once

#include "sdk/types.h"

#include <QDialog>
#include <QString>

#include <memory>

class QPushButton;

namespace Ui {
class MenuItemDialog;
}

namespace corvane::sdk {
class XmlDocument;
class XmlNode;
} // namespace corvane::sdk

namespace corvane::ui {

// Edits one menu item: its text, icon, colour, link and link target. The caller sets the fields, runs
// the dialog and, after OK, reads text, url, targetValue, icon and color back. The link is shown as one
// of four kinds, taken apart from the stored url on opening and composed again from the controls.
class CMenuItemDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit CMenuItemDialog(QWidget* parent = nullptr);
    ~CMenuItemDialog() override;

    // --- Set by the caller before the dialog opens ---
    // Decides the caption: "Add Menu Item" or "Edit Menu Item".
    bool addMode = true;
    // The host's site structure, read for pages and bookmarks; it outlives the dialog.
    sdk::XmlDocument* siteStructure = nullptr;
    // The icon font whose icons are listed, and where library fonts and Font Awesome are found.
    QString iconFontName;
    QString fontLibraryFolder;
    QString fontAwesomeFolder;
    // The menu's text colours, against which the item's colour is measured.
    sdk::Color textColor = 0xFFFFFF;
    sdk::Color textHoverColor = 0xC8C8C8;

    // --- The item, read back after OK ---
    QString text;
    // The icon's name; empty for none. Only picking another entry of the list changes it.
    QString icon;
    sdk::Color color = 0x0000FF;
    QString url;
    // The item's target window or frame.
    QString targetValue;

    // --- Working state while the dialog is open ---
    int linkKind = 0;
    QString pageName;
    QString fileName;
    int targetKind = -1;
    int smartLinkType = 0;
    // The page that holds the menu, found on opening; its bookmarks fill the list at first.
    const sdk::XmlNode* currentPage = nullptr;

    QPushButton* OkButton() const;

    // OK: composes a file link, remembers the address in the URL history and ends the dialog.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Tells a change of "Link To:" by its arrow keys or wheel from a choice made in its list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();
    void ShowFields();
    void ShowContrast();
    void TakeFields();
    void ReadLink();
    void FillBookmarks(const sdk::XmlNode* page);
    void FillIcons();
    void ShowLinkField(QWidget* field, const QString& label);
    void EnableTarget(bool target, bool value, bool bookmark);
    void ShowAsPageLink();
    void ShowAsExternalLink();

    void OnLinkKindChanged();
    void OnTargetKindChanged();
    void OnBookmarkChanged();
    void OnIconChanged(int index);
    void OnTextEdited();
    void OnSelect();
    void OnBrowse();

    std::unique_ptr<Ui::MenuItemDialog> form_;
    bool opened_ = false;
    // The item had a link when the dialog opened (a new item counts as having none).
    bool hadLink_ = false;
    // The next change of "Link To:" steps through it in place, so the focus stays there: moving it away
    // would leave the later entries out of the arrow keys' reach.
    bool linkKindStepped_ = false;
};

} // namespace corvane::ui
