#include "tests/support/test_support.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <filesystem>

namespace stagora::test {

#ifndef STAGORA_SOURCE_DIR
// Without a path from the build, both folders are the current folder.
#define STAGORA_SOURCE_DIR "."
#endif
#ifndef STAGORA_PROGRAM_DIR
#define STAGORA_PROGRAM_DIR "."
#endif

namespace {

// The process id in the root's name keeps test processes running side by side out of each other's
// folders.
std::filesystem::path ScratchRoot() {
  return std::filesystem::temp_directory_path() / ("stagora-test-" + std::to_string(::getpid()));
}

}  // namespace

void RemoveScratchDirs() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchRoot(), ec);
}

std::string ScratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = ScratchRoot() / name;
  std::error_code ec;
  // Clearing first gives an empty folder even when this process used the name before; failures of
  // either step are swallowed here.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir.string();
}

const std::string& ProgramDir() {
  static const std::string dir = STAGORA_PROGRAM_DIR;
  return dir;
}

const std::string& SourceDir() {
  static const std::string dir = STAGORA_SOURCE_DIR;
  return dir;
}

std::string ArtefactDir() {
  namespace fs = std::filesystem;
  // A ProgramDir of "build/bin" gives "build/test-artefacts", made on first use and left in place
  // by RemoveScratchDirs.
  const fs::path dir = fs::path(ProgramDir()).parent_path() / "test-artefacts";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

void QueueWindowSystemClose(QWidget& window) {
  // A timer armed now, not a posted call: Qt answers a turn's posted events and due timers
  // before the window system's events of that turn.
  auto* delivery = new QTimer(&window);
  delivery->setSingleShot(true);
  delivery->setInterval(0);
  // With the window as the connection's context, the call is dropped if the window is destroyed
  // first.
  QObject::connect(delivery, &QTimer::timeout, &window, [&window, delivery] {
    delivery->deleteLater();
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window.window()) return;  // a blocked window does not close
    window.close();
  });
  delivery->start();
}

bool ToolBuilt(const std::string& name) { return std::filesystem::exists(ProgramDir() + "/" + name); }

QProcessEnvironment ProgramEnvironment(const std::string& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TMPDIR", QString::fromStdString(home));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(home));
  return env;
}

ToolRun RunTool(const std::string& name, const QStringList& args, const QByteArray& input) {
  ToolRun run;
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(QString::fromStdString(ProgramDir() + "/" + name), args);
  // A program that cannot start leaves exitCode at -1 and json empty.
  if (!p.waitForStarted()) return run;
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  run.exitCode = p.exitCode();
  run.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  run.errors = p.readAllStandardError().toStdString();
  return run;
}

MessageBoxRecorder::MessageBoxRecorder()
    : box_(plat::SetMsgBoxHandler, [this](const plat::MsgRequest& req) {
        requests_.push_back(req);
        if (script_.empty()) return plat::DefaultButtonOf(req.style);
        const int b = script_.front();
        // Buttons are taken from the front, so the answers go to the boxes in the order they are
        // asked.
        script_.erase(script_.begin());
        return b;
      }) {}

QAction* MenuItem(const QObject& window, const char* name) {
  auto* found = window.findChild<QAction*>(name);
  // ADD_FAILURE lets the test go on, so callers still receive null.
  if (!found) ADD_FAILURE() << "no menu command " << name;
  return found;
}

QMenu* MenuNamed(const QObject& window, const char* name) {
  auto* found = window.findChild<QMenu*>(name);
  if (!found) ADD_FAILURE() << "no menu " << name;
  return found;
}

}  // namespace stagora::test
