/*
 * Turns the site structure into tree entries and finds them again. FillPageTree stores each
 * element's address in its entry, and EntryNode reads it back from there. Entries only point at
 * elements, so the document must outlive their use and its elements must stay in place.
 */
#include "ui/pagetree.h"

#include "sdk/xmldocument.h"

#include <QTreeWidget>

#include <vector>

namespace corvane::ui {
namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

bool NameIs(const sdk::XmlNode* element, QLatin1String name)
{
    return QString::fromStdU16String(element->name).compare(name, Qt::CaseInsensitive) == 0;
}

QIcon Picture(const char* name)
{
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addFile(QStringLiteral(":/corvane/tree/%1-%2.png").arg(QLatin1String(name)).arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

int TreePictureSize(int dpi)
{
    // Only 96 gives 16: 72 and 120 both give 24, and 192 gives 32.
    if (dpi == 96)
        return 16;
    return dpi < 192 ? 24 : 32;
}

std::array<QIcon, 3> TreePictures()
{
    return {Picture("house"), Picture("page"), Picture("folder")};
}

sdk::XmlNode* EntryNode(const QTreeWidgetItem* entry)
{
    if (!entry)
        return nullptr;
    // An entry that never had kNodeRole set yields an invalid QVariant, which converts to a null
    // pointer.
    return static_cast<sdk::XmlNode*>(entry->data(0, kNodeRole).value<void*>());
}

bool IsFolderElement(const sdk::XmlNode* element)
{
    return element && NameIs(element, QLatin1String("folder"));
}

void FillPageTree(QTreeWidgetItem* parent, sdk::XmlDocument& document, sdk::XmlNode* element,
                  const std::array<QIcon, 3>& pictures)
{
    // An explicit stack: a site structure nested thousands deep must not exhaust the call stack.
    struct Level
    {
        sdk::XmlNode* element;
        QTreeWidgetItem* entry;
        sdk::XmlNode* next;
    };
    // Each level remembers the next child to visit, so a parent resumes where it stopped once a
    // child's level is popped.
    std::vector<Level> stack{{element, parent, element->GetFirstChild()}};
    while (!stack.empty()) {
        Level& level = stack.back();
        sdk::XmlNode* child = level.next;
        if (!child) {
            stack.pop_back();
            continue;
        }
        // Must come before the push_back below, which may reallocate the stack and leave level
        // dangling.
        level.next = child->GetNextSibling();
        const bool folder = NameIs(child, QLatin1String("folder"));
        if (!folder && !NameIs(child, QLatin1String("page")))
            continue;
        auto* entry = new QTreeWidgetItem(level.entry);
        entry->setText(0, QString::fromStdU16String(document.GetAttribute(child, u"name")));
        entry->setIcon(0, pictures[folder ? kPictureFolder : kPicturePage]);
        entry->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(child)));
        // The child's own level is now on top, so its whole subtree is added before its next
        // sibling.
        stack.push_back({child, entry, child->GetFirstChild()});
    }
}

QTreeWidgetItem* FindEntryByText(const QTreeWidget& tree, const QString& text)
{
    if (text.isEmpty())
        return nullptr;
    std::vector<QTreeWidgetItem*> pending;
    // Pushed last to first, so that the first entry is popped first; children are pushed the same
    // way, which puts them ahead of their parent's later siblings.
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(tree.topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* entry = pending.back();
        pending.pop_back();
        if (entry->text(0).compare(text, Qt::CaseInsensitive) == 0)
            return entry;
        for (int i = entry->childCount() - 1; i >= 0; --i)
            pending.push_back(entry->child(i));
    }
    return nullptr;
}

} // namespace corvane::ui
