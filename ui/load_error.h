// The failure path shared by the decoders and the export: one message whatever failed, and the
// two buttons that need a shown screen turned off.
#pragma once

namespace tessel::ui {

class FrmMain;

void showLoadError(FrmMain& form);

}  // namespace tessel::ui
