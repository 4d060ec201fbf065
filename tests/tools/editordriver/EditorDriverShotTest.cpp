#include <chrono>
#include <string>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/editordriver/EditorProcess.h"

using namespace std::chrono_literals;

namespace {

// The memory script ends a run with a picture of the editor: the driver's
// shot step writes one once the main window is up, showing its controls
// (many colours, not a blank screen).
TEST(EditorDriverShot, aShotStepWritesAPictureOfTheEditor) {
  if (!RequireLoopbackOnly()) {
    GTEST_SKIP() << "not confined to loopback";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string root = folder.path().toStdString();
  const std::string shot = root + "/editor.png";
  EditorProcess editor("shot:" + shot + ";wait:" + root + "/never",
                       {{"XDG_CONFIG_HOME", root + "/config"}, {"HOME", root}});
  ASSERT_TRUE(editor.Started());
  ASSERT_TRUE(editor.WaitForOutput("driver: shot:", 120s)) << editor.Output();
  const QImage picture(QString::fromStdString(shot));
  ASSERT_FALSE(picture.isNull()) << editor.Output();
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 4) {
    for (int x = 0; x < picture.width(); x += 4) {
      colours.insert(picture.pixel(x, y));
    }
  }
  EXPECT_GE(colours.size(), 16) << picture.width() << "x" << picture.height();
}

}  // namespace
