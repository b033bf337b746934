/*
 * A two-column tree widget without root decoration whose items are all painted by a private
 * delegate. Each row gets a blue-grey fill, its text in grey shifted one pixel, then black over
 * it. When selection is enabled, the selected row is inverted by an XOR with white. showSelection
 * also sets the selection mode and focus policy. setRow grows the list on demand and writes only
 * texts that changed.
 */
#include "studio/castedit/widgets/report_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor kBackground(148, 148, 195);
const QColor kShade(192, 192, 192);

class ShadedTextDelegate : public QStyledItemDelegate {
public:
  ShadedTextDelegate(bool showSelection, QObject* parent)
      : QStyledItemDelegate(parent), m_showSelection(showSelection) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // save and restore keep the pen, font and XOR composition mode from leaking into the next item
    // painted.
    painter->save();
    painter->fillRect(option.rect, kBackground);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect at = option.rect.adjusted(2, 0, 0, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(option.font);
    painter->setPen(kShade);
    painter->drawText(at.translated(1, 1), flags, text);
    painter->setPen(Qt::black);
    painter->drawText(at, flags, text);
    if (m_showSelection && (option.state & QStyle::State_Selected)) {
      // XOR with white inverts every pixel's colour in the row, so the selection stays readable
      // over the shaded text.
      painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter->fillRect(option.rect, Qt::white);
    }
    painter->restore();
  }

private:
  bool m_showSelection;
};

}  // namespace

ReportList::ReportList(const QStringList& titles, bool showSelection, QWidget* parent)
    : QTreeWidget(parent) {
  setColumnCount(2);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemDelegate(new ShadedTextDelegate(showSelection, this));
  // Without showSelection the list takes neither selection nor keyboard focus.
  setSelectionMode(showSelection ? QAbstractItemView::SingleSelection
                                 : QAbstractItemView::NoSelection);
  setFocusPolicy(showSelection ? Qt::StrongFocus : Qt::NoFocus);
  QPalette colors = palette();
  colors.setColor(QPalette::Base, kBackground);
  setPalette(colors);
  // Two halves of the width; nothing to scroll sideways.
  header()->setSectionResizeMode(QHeaderView::Stretch);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setSectionsClickable(false);
  if (titles.isEmpty()) {
    setHeaderHidden(true);
  } else {
    setHeaderLabels(titles);
  }
}

void ReportList::setRow(int row, const QString& first, const QString& second) {
  while (topLevelItemCount() <= row) addTopLevelItem(new QTreeWidgetItem(this));
  QTreeWidgetItem* item = topLevelItem(row);
  // Setting only changed texts spares the model a data change, and a repaint, on every refresh.
  if (item->text(0) != first) item->setText(0, first);
  if (item->text(1) != second) item->setText(1, second);
}
