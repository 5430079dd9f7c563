// The Save dialog: Qt's own file dialog in save mode, so that it looks and
// behaves the same on every desktop. It asks before replacing a file; a
// name in a folder that does not exist is refused and the dialog stays.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "platform/dialogs.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"

namespace platform {

namespace {

constexpr char kEveryFilePattern[] = "*.*";
constexpr char kNoFolderText[] = "%1\nThe folder does not exist.\nCheck the path and try again.";

// "Index-file" and "*.idx" give "Index-file (*.idx)"; "*.*" means every
// file, which Qt writes "*"; several patterns are parted by ";".
QString NameFilter(const FileType& type) {
  QStringList patterns;
  for (const QString& pattern : qt::ToQString(type.pattern).split(u';')) {
    QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty()) continue;
    patterns << (trimmed == QLatin1String(kEveryFilePattern) ? QStringLiteral("*") : trimmed);
  }
  return qt::ToQString(type.name) + " (" + patterns.join(u' ') + ")";
}

bool FolderExists(const QString& path) { return QFileInfo(path).absoluteDir().exists(); }

}  // namespace

std::string ShowSaveDialog(WindowHandle owner, const SaveDialogSpec& request) {
  QFileDialog dialog(qt::WidgetOf(owner), qt::ToQString(request.title),
                     qt::ToQString(request.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(qt::ToQString(request.defaultExtension));
  QStringList filters;
  for (const FileType& type : request.types) filters << NameFilter(type);
  dialog.setNameFilters(filters);
  dialog.selectFile(qt::ToQString(request.name));
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().first();
    if (FolderExists(path)) return qt::ToUtf8(path);
    QMessageBox::warning(&dialog, dialog.windowTitle(), QString(kNoFolderText).arg(path));
  }
}

}  // namespace platform
