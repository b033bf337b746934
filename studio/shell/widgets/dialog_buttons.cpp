/*
 * Builds the OK/ｷｬﾝｾﾙ pair in a box layout that has no parent, for the caller to add to its own
 * layout.
 */
#include "studio/shell/widgets/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

DialogButtons okCancelButtons(QDialog* dialog, Qt::Orientation orientation) {
  const bool row = orientation == Qt::Horizontal;
  auto* layout = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
  // OK is the default, and ｷｬﾝｾﾙ is kept from becoming the auto-default, so Enter presses OK.
  ok->setDefault(true);
  cancel->setAutoDefault(false);
  // A leading stretch pushes a row to the right; in a column, the trailing stretch keeps the
  // buttons at the top.
  if (row) layout->addStretch();
  layout->addWidget(ok);
  layout->addWidget(cancel);
  if (!row) layout->addStretch();
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {layout, ok, cancel};
}
