/*
 * Shows the document's information rows in a headerless, non-selectable ReportList that fills the
 * widget. The constructor writes each caption once, and refresh rewrites every caption and value
 * from the document.
 */
#include "studio/castedit/widgets/information_panel.h"

#include <QVBoxLayout>

#include "studio/castedit/information_rows.h"
#include "studio/castedit/widgets/report_list.h"

InformationPanel::InformationPanel(CTavrinexDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_list(new ReportList({}, false, this)) {
  m_list->setAccessibleName(QStringLiteral("インフォメーション"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);
  const auto& captions = studio::informationCaptions();
  // Rows start with empty values so the list has its full row count before the first refresh.
  for (int row = 0; row < studio::kInformationRows; ++row) {
    m_list->setRow(row, QString::fromUtf8(captions[std::size_t(row)]), QString());
  }
  refresh();
}

void InformationPanel::refresh() {
  // setRow skips texts that are unchanged, so a refresh only touches cells whose value moved.
  const auto values = studio::informationValues(m_doc);
  const auto& captions = studio::informationCaptions();
  for (int row = 0; row < studio::kInformationRows; ++row) {
    m_list->setRow(row, QString::fromUtf8(captions[std::size_t(row)]),
                   QString::fromStdString(values[std::size_t(row)]));
  }
}
