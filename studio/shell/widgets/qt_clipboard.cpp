/*
 * Maps the program's clipboard formats onto MIME types named "application/x-tavrin-" plus the
 * format. Writing keeps what is already on the clipboard and adds one format. The DIB format is
 * also published as a standard image. Reading DIB falls back to any image another program placed
 * there.
 */
#include "studio/shell/widgets/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "studio/shell/widgets/packed_dib_image.h"

namespace {

QString mimeFor(const std::string& format) {
  return QStringLiteral("application/x-tavrin-") + QString::fromStdString(format);
}

}  // namespace

void QtClipboard::empty() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setData(const std::string& format, std::vector<BYTE> bytes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Rebuild the data with every format already there, then add ours.
  auto* data = new QMimeData;
  // setMimeData replaces the whole clipboard, so existing formats are copied first. An earlier
  // entry of the same format is then overwritten.
  if (const QMimeData* current = clipboard->mimeData()) {
    for (const QString& type : current->formats()) data->setData(type, current->data(type));
  }
  data->setData(mimeFor(format),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  if (format == studio::kFormatDib) {
    QImage image = imageFromPackedDib(bytes);
    // A DIB that cannot be read stays on the clipboard only under its private type.
    if (!image.isNull()) data->setImageData(image);
  }
  clipboard->setMimeData(data);
}

bool QtClipboard::getData(const std::string& format, std::vector<BYTE>* bytes) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return false;
  const QString type = mimeFor(format);
  if (data->hasFormat(type)) {
    QByteArray raw = data->data(type);
    bytes->assign(raw.begin(), raw.end());
    return true;
  }
  if (format == studio::kFormatDib && data->hasImage()) {
    *bytes = packedDibFromImage(qvariant_cast<QImage>(data->imageData()));
    // A null image converts to an empty block, which returns false.
    return !bytes->empty();
  }
  return false;
}
