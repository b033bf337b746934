/*
 * Shows one StepModel in a modal dialog and forwards every edit to it. The arrow buttons and the
 * edit box change the model, and refresh redraws the label and the member picture from the model's
 * clamped value. DialogStepPrompt builds one dialog per step and reports whether it was accepted.
 */
#include "studio/wizard/widgets/step_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "engine/cast/memberdata.h"
#include "platform/encoding.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/dialog_buttons.h"
#include "studio/shell/widgets/stage_image.h"
#include "studio/wizard/member_picture.h"

namespace {

QString fromCp932(const std::string& text) {
  return QString::fromStdString(platform::cp932ToUtf8(text));
}

// The member's picture drawn fitted into the box, on the dialog's own colour.
// The box is opaque: the engine's pictures leave their top bytes zero.
QPixmap memberPixmap(const memberdata& cast, int slot, const QColor& background) {
  const CRect box(wizard::kMemberPictureBox);
  QPixmap pixmap(box.Width(), box.Height());
  pixmap.fill(background);
  // The returned bitmap is deleted here once drawn; a null one leaves the box plain.
  HBITMAP picture = wizard::drawFittedMember(cast, slot);
  if (!picture) return pixmap;
  const CRect fitted = wizard::fitMemberPicture(cast.GetMemberSize(slot));
  QPainter painter(&pixmap);
  // fitted is in dialog pixels, so it is shifted to the box's own origin.
  painter.drawImage(fitted.left - box.left, fitted.top - box.top, stageImage(picture));
  painter.end();
  DeleteObject(picture);
  return pixmap;
}

}  // namespace

StepDialog::StepDialog(QWidget* parent, CTavrinexDoc& doc, wizard::StepModel& step)
    : QDialog(parent, kDialogWindowFlags), m_doc(doc), m_step(step) {
  setWindowTitle(fromCp932(step.caption()));
  auto* layout = new QVBoxLayout(this);

  auto* row = new QHBoxLayout;
  auto* down = new QPushButton(QStringLiteral("<"), this);
  auto* up = new QPushButton(QStringLiteral(">"), this);
  for (QPushButton* button : {down, up}) {
    // Not auto-default, so focusing an arrow does not make it the default button.
    button->setAutoDefault(false);
    button->setFixedWidth(40);
  }
  row->addWidget(down);
  if (step.showsEdit()) {
    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(QStringLiteral("値"));
    // At most a sign and ten digits, so every accepted text fits in a 64-bit integer, which
    // setValue then clamps.
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+]?[0-9]{0,10}")), this));
    m_edit->setText(QString::number(step.value()));
    row->addWidget(m_edit, 1);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
      // Empty text or a lone sign fails to convert and counts as 0. textEdited fires only on
      // typing, so the setText in change does not come back here.
      bool ok = false;
      const qlonglong typed = text.toLongLong(&ok);
      m_step.setTyped(ok ? typed : 0);
      refresh();
    });
  } else {
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    row->addWidget(m_label, 1);
  }
  row->addWidget(up);
  layout->addLayout(row);
  connect(down, &QPushButton::clicked, this, [this] { change(-1); });
  connect(up, &QPushButton::clicked, this, [this] { change(+1); });

  auto* description = new QLabel(fromCp932(step.description()), this);
  description->setWordWrap(true);
  description->setMinimumWidth(300);
  layout->addWidget(description);

  if (step.showsPicture()) {
    const CRect box(wizard::kMemberPictureBox);
    m_picture = new QLabel(this);
    m_picture->setAccessibleName(QStringLiteral("メンバーの絵"));
    m_picture->setFixedSize(box.Width(), box.Height());
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
  }

  const DialogButtons buttons = okCancelButtons(this, Qt::Horizontal);
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(buttons.layout);

  refresh();
  if (m_edit) {
    // Selected so that typing replaces the start value.
    m_edit->selectAll();
    m_edit->setFocus();
  }
}

void StepDialog::change(int direction) {
  if (direction < 0) {
    m_step.stepDown();
  } else {
    m_step.stepUp();
  }
  // The edit box is rewritten with the clamped value.
  if (m_edit) m_edit->setText(QString::number(m_step.value()));
  refresh();
}

void StepDialog::refresh() {
  if (m_label) m_label->setText(QString::fromStdString(m_step.label()));
  if (m_picture)
    m_picture->setPixmap(
        memberPixmap(*m_doc.engine()->cast, m_step.value(), palette().color(QPalette::Window)));
}

bool DialogStepPrompt::ask(wizard::StepModel& step) {
  StepDialog dialog(m_parent, m_doc, step);
  // Only an accepted dialog continues the run; any other ending cancels it.
  return dialog.exec() == QDialog::Accepted;
}
