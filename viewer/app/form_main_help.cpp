// The Help menu's About box: the start-up splash loaded again, which now shows the maker's
// links and stays until the user closes it.
#include <QTimer>

#include "viewer/app/form_main.h"
#include "viewer/app/splash.h"

namespace stagora::viewer {

void FormMain::mnu_Ayuda_ACE_Click() {
  if (!Ready(Command::About, [this] { mnu_Ayuda_ACE_Click(); })) return;
  FormSplash* about = LoadFormSplash();
  about->Timer1->stop();
  // The About window is modal: the window waits for it as for a dialog of its own.
  Asking([about] { ShowSplashModal(about); });
}

}  // namespace stagora::viewer
