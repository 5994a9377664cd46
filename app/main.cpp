// CutImage: the window program.
#include "app/cut_image_app.h"

int main(int argc, char** argv) {
  cutimage::app::CCutImageApp app(argc, argv);
  return app.InitInstance();
}
