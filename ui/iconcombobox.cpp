#include "ui/iconcombobox.h"

#include "iconfont/iconfontnames.h"
#include "iconfont/iconmap.h"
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

sdk::String IconGlyph(const iconfont::IconFontLibrary& library, const sdk::String& iconFont,
                      const sdk::String& iconName)
{
    switch (iconfont::KindOfIconFont(iconFont)) {
    case iconfont::IconFontKind::FontAwesome:
        return iconfont::FontAwesomeGlyph(iconName);
    case iconfont::IconFontKind::MaterialIcons:
        return iconfont::MaterialIconGlyph(iconName);
    case iconfont::IconFontKind::Library:
        break;
    }
    return iconfont::GetIconFontGlyph(library, iconFont, iconName);
}

CIconComboBox::CIconComboBox(QWidget* parent) : QComboBox(parent), dpi_(ScreenDpiX())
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
    libraryFolderText_ = libraryFolder.toStdU16String();
    fontAwesomeFolderText_ = fontAwesomeFolder.toStdU16String();

    ReleaseFont();
    const sdk::String name = iconFontName.toStdU16String();
    const QString file = QString::fromStdU16String(iconfont::IsFontAwesome(name)
                                                       ? iconfont::GetFontAwesomeFileName(Library())
                                                       : iconfont::GetIconFontFileName(Library(), name));
    if (!file.isEmpty() && QFileInfo(file).isFile())
        registeredFont_ = QFontDatabase::addApplicationFont(file);

    // 12 points at the screen's vertical resolution, plain.
    QFont font(QString::fromStdU16String(iconfont::GetFamilyName(Library(), name)));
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
            IconGlyph(Library(), iconFontName_.toStdU16String(), name.toStdU16String()));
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
