#pragma once

#include <QIcon>
#include <QString>

#include <array>

class QTreeWidget;
class QTreeWidgetItem;

namespace corvane::sdk {
class XmlDocument;
class XmlNode;
} // namespace corvane::sdk

// The page chooser's tree: site-structure folders and pages as entries that refer to their elements.
namespace corvane::ui {

// Picture indexes: the root entry, a page, a folder.
enum TreePicture : int
{
    kPictureHouse = 0,
    kPicturePage = 1,
    kPictureFolder = 2,
};

// The side of the square tree pictures: 16 pixels at exactly 96 dots per inch, 24 below 192, else 32.
int TreePictureSize(int dpi);

// The house, sheet of paper and folder pictures, in TreePicture order.
std::array<QIcon, 3> TreePictures();

// The site-structure element an entry refers to; nullptr for the root entry.
sdk::XmlNode* EntryNode(const QTreeWidgetItem* entry);

// Whether element is a folder (its name compared without regard to case).
bool IsFolderElement(const sdk::XmlNode* element);

// Appends below parent an entry for every "folder" and "page" child of element, in document order,
// each followed by its own children. Other elements are skipped with everything inside them.
void FillPageTree(QTreeWidgetItem* parent, sdk::XmlDocument& document, sdk::XmlNode* element,
                  const std::array<QIcon, 3>& pictures);

// The first entry, depth first from the first top-level entry, whose label equals text without regard
// to case; nullptr for an empty text or no match.
QTreeWidgetItem* FindEntryByText(const QTreeWidget& tree, const QString& text);

} // namespace corvane::ui
