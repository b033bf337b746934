#pragma once
// The start-up dialog that lists the unsaved changes a run that did not end
// cleanly left, and offers 復元 / 破棄 / 後で for each.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "studio/recovery/recovery_offer.h"

class QTreeWidget;

class RecoveryDialog : public QDialog {
  Q_OBJECT
public:
  RecoveryDialog(std::vector<studio::LeftCopy> copies, studio::RecoveryOffer& offer,
                 QWidget* parent);

private:
  int selectedRow() const;
  void removeRow(int row);
  void restoreSelected();
  void discardSelected();

  std::vector<studio::LeftCopy> m_copies;
  studio::RecoveryOffer& m_offer;
  QTreeWidget* m_list = nullptr;
};
