// brittle: the game in a window.
#include "desktop/DesktopApp.h"

int main(int argc, char** argv) { return app::DesktopApp::Main(argc, argv); }
