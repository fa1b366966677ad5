// The decoder procedures: read one screen from a file, paint it into the canvas of its mode in the
// current inks and give the canvas to that mode's preview. A file that cannot give a screen is
// reported with "Not a legal CPC picture !" and leaves canvas and preview as they were; either way
// the call returns normally, true when the screen was drawn.
#pragma once

#include <QString>
#include <cstdint>

namespace tessel::ui {

class FrmMain;

// `position` is the 1-based file position of the first screen byte (129 behind an AMSDOS header,
// 49409 in a plain snapshot).
bool DrawMode0Screen(FrmMain& form, const QString& path, std::int32_t position);
bool DrawMode1Screen(FrmMain& form, const QString& path, std::int32_t position);
bool DrawMode2Screen(FrmMain& form, const QString& path, std::int32_t position);

// The same for the screen memory (CPC address 0xC000) of a snapshot; `mode` is 0, 1 or 2.
bool DrawSnapshotScreen(FrmMain& form, int mode, const QString& path);

}  // namespace tessel::ui
