// What the file dialogs are given: the open/save record in its 76-byte form, field by field, with
// the texts as the dialog receives them (NUL characters included). On this platform the record is
// not handed to a system call; the dialog is run from it through the platform layer.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

namespace tessel::ui {

inline constexpr std::uint32_t kFileDialogRecordSize = 76;
// Characters of the file-name and file-title buffers.
inline constexpr int kFileBufferSize = 255;

struct FileDialogRecord {
    std::uint32_t recordSize = 0;
    WId owner = 0;
    std::uintptr_t instance = 0;  // a Windows module handle; none exists here
    // Description and pattern pairs, each part followed by a NUL, the list by one more NUL.
    QString filter;
    QString customFilter;
    std::uint32_t customFilterSize = 0;
    std::uint32_t filterIndex = 0;  // 1-based pair shown first
    QString file;                   // the start name, NUL-padded to fileSize characters
    std::uint32_t fileSize = 0;
    QString fileTitle;  // fileTitleSize NUL characters, filled by the dialog
    std::uint32_t fileTitleSize = 0;
    QString initialDir;
    QString title;
    std::uint32_t flags = 0;
    std::uint16_t fileOffset = 0;
    std::uint16_t fileExtension = 0;
    QString defaultExtension;
    std::intptr_t customData = 0;
    std::uintptr_t hook = 0;
    QString templateName;
};

}  // namespace tessel::ui
