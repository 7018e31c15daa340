#include "ui/iconcombobox.h"

#include "extension/helpers.h"
#include "extension/vantrelextension.h"
#include "iconfont/icontables.h"
#include "ui/dpi.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace corvane::ui {
namespace {

// Rows of the list, drawn by the control itself.
class IconRowDelegate final : public QStyledItemDelegate
{
public:
    explicit IconRowDelegate(CIconComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + ScaleForDpi(24, combo_->Dpi()),
                     combo_->RowHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        combo_->PaintRow(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
        painter->restore();
    }

private:
    CIconComboBox* combo_;
};

} // namespace

sdk::String IconGlyph(extension::CVantrelExtension& lookup, const sdk::String& iconFont,
                      const sdk::String& iconName)
{
    if (extension::IsFontAwesome(iconFont))
        return iconfont::FontAwesomeGlyph(iconName);
    if (extension::IsMaterialIcons(iconFont))
        return iconfont::MaterialIconGlyph(iconName);
    return lookup.GetIconFontGlyph(iconFont, iconName);
}

CIconComboBox::CIconComboBox(QWidget* parent)
    : QComboBox(parent), lookup_(std::make_unique<extension::CVantrelExtension>()), dpi_(ScreenDpiX())
{
    setEditable(false);
    setItemDelegate(new IconRowDelegate(this));
}

CIconComboBox::~CIconComboBox()
{
    ReleaseFont();
}

void CIconComboBox::ReleaseFont()
{
    if (registeredFont_ >= 0)
        QFontDatabase::removeApplicationFont(registeredFont_);
    registeredFont_ = -1;
}

void CIconComboBox::SetIconFont(const QString& iconFontName, const QString& libraryFolder,
                                const QString& fontAwesomeFolder)
{
    iconFontName_ = iconFontName;
    libraryFolder_ = libraryFolder;
    lookup_->fontLibraryFolder = libraryFolder.toStdU16String();
    lookup_->fontAwesomeFolder = fontAwesomeFolder.toStdU16String();
    lookup_->iconFontName = iconFontName.toStdU16String();

    ReleaseFont();
    const sdk::String name = iconFontName.toStdU16String();
    const QString file =
        QString::fromStdU16String(extension::IsFontAwesome(name) ? lookup_->GetFontAwesomeFileName()
                                                                 : lookup_->GetIconFontFileName(name));
    if (!file.isEmpty() && QFileInfo(file).isFile())
        registeredFont_ = QFontDatabase::addApplicationFont(file);

    // 12 points at the screen's vertical resolution, plain.
    QFont font(QString::fromStdU16String(lookup_->GetFamilyName(name)));
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    glyphFont_ = font;
    update();
}

int CIconComboBox::RowHeight() const
{
    return ScaleForDpi(24, dpi_);
}

void CIconComboBox::PaintRow(QPainter& painter, const QRect& rect, int row, bool selected)
{
    const QPalette& colors = palette();
    painter.fillRect(rect, colors.color(selected ? QPalette::Highlight : QPalette::Base));
    if (row < 0 || row >= count()) {
        if (!hasFocus())
            return;
        QStyleOption focus;
        focus.initFrom(this);
        focus.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        return;
    }
    painter.setPen(colors.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QString name = itemText(row);
    if (row > 0) {
        const QString glyph = QString::fromStdU16String(
            IconGlyph(*lookup_, iconFontName_.toStdU16String(), name.toStdU16String()));
        const QRect box(rect.left() + ScaleForDpi(2, dpi_), rect.top(), ScaleForDpi(18, dpi_), rect.height());
        painter.setFont(glyphFont_);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, glyph);
    }
    const QRect label(QPoint(rect.left() + ScaleForDpi(24, dpi_), rect.top()), rect.bottomRight());
    painter.setFont(font());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
}

void CIconComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintRow(painter, field, currentIndex(), hasFocus() && !view()->isVisible());
}

} // namespace corvane::ui
