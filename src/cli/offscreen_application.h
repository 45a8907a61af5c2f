#pragma once
// The picture writers measure and draw text through Qt's fonts, which need a GUI application
// object; the command line has no screen, so it makes one on the offscreen platform.

#include <memory>

class QGuiApplication;

namespace quelvane::cli {

// Nothing when an application object exists already.
std::unique_ptr<QGuiApplication> offscreen_application();

}  // namespace quelvane::cli
