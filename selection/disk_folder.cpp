// Files of a disk image copied out into a private temporary folder, so that everything that reads
// files on the PC's disk reads them unchanged.
#include "selection/disk_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <tuple>

#include "formats/ascii_case.h"
#include "formats/file_access.h"

namespace tessel::selection {

namespace {

// Past what the largest image of the largest disc takes: 84 tracks of two sides, each track the
// largest an extended image can say.
constexpr std::uint64_t kLargestImage = 256 + 84ull * 2 * 255 * 256;

// The length test comes first because size() - 4 would wrap round for a shorter text. A bare
// ".dsk" counts as a match.
bool endsWithDsk(std::string_view text) {
    return text.size() >= 4 &&
           formats::equalIgnoringAsciiCase(text.substr(text.size() - 4), ".dsk");
}

// Where char is signed, a byte from 0x80 up is negative and would pass the test below 0x20, so the
// comparison is made on the unsigned value.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The error_code overload turns a path that cannot be examined into false instead of an exception.
// A symbolic link to a regular file counts as one.
bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The link itself is examined, not its target, so a dangling symbolic link still counts as a name
// that is taken.
bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The first dot ends the stem, so "A.B.C" gives "A"; without a dot, find gives npos and the whole
// name is the stem.
std::string_view stemOf(std::string_view name) { return name.substr(0, name.find('.')); }

}  // namespace

std::optional<DiskFileArgument> diskFileArgument(std::string_view argument) {
    // The system would end a path at a zero byte, and so look up a shorter name than the one
    // given.
    if (argument.empty() || argument.find('\0') != argument.npos) return std::nullopt;
    if (pathExists(std::filesystem::path(argument))) return std::nullopt;
    // A colon can also belong to a folder's name: in "a:b/GAMES.DSK:TITLE.SCR" the first one is
    // passed over because "a" does not end in ".dsk".
    for (std::size_t colon = argument.find(':'); colon != argument.npos;
         colon = argument.find(':', colon + 1)) {
        const std::string_view disk = argument.substr(0, colon);
        if (!endsWithDsk(disk) || !isFile(std::filesystem::path(disk))) continue;
        DiskFileArgument split;
        split.disk = std::filesystem::path(disk);
        std::string_view rest = argument.substr(colon + 1);
        const std::size_t userEnd = rest.find(':');
        // One or two digits before a second colon are a user only up to 15: "3:TITLE.SCR" gives
        // user 3 and "TITLE.SCR", while "16:TITLE.SCR" stays whole as the name. Without a second
        // colon userEnd is npos, which fails the upper bound.
        if (userEnd >= 1 && userEnd <= 2 &&
            std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(userEnd),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            int user = 0;
            for (char c : rest.substr(0, userEnd)) user = user * 10 + (c - '0');
            if (user <= 15) {
                split.user = static_cast<std::uint8_t>(user);
                rest = rest.substr(userEnd + 1);
            }
        }
        // Reached by "GAMES.DSK:" and "GAMES.DSK:3:", which name a disk but no file in it.
        if (rest.empty()) return std::nullopt;
        split.name = std::string(rest);
        return split;
    }
    return std::nullopt;
}

bool isDiskImageName(const std::filesystem::path& path) {
    return endsWithDsk(path.filename().string());
}

std::string safeFileName(std::string_view cpcName) {
    std::string safe(cpcName);
    for (char& c : safe)
        if (c == '/' || c == '\\' || isControl(c)) c = '_';
    // Two different CPC names can come out alike here ("A/B" and "A_B"), so the result does not
    // identify a file; copyOne deals with the clash.
    if (safe.empty() || safe == "." || safe == "..") safe = std::string(1, '_') + safe;
    return safe;
}

std::string listedName(const formats::DiskFile& file) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string listed;
    // Control characters are spelled out as two hex digits, byte 0x07 as "\x07", so that names
    // differing only in them can be told apart in the list.
    for (char c : file.name) {
        if (isControl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            listed += "\\x";
            listed += kDigits[byte >> 4];
            listed += kDigits[byte & 15];
        } else {
            listed += c;
        }
    }
    if (file.user != 0) listed += " (user " + std::to_string(file.user) + ")";
    return listed;
}

formats::DiskResult<std::unique_ptr<DiskFolder>> DiskFolder::open(
    const std::filesystem::path& disk) {
    auto file = formats::ReadableFile::open(disk);
    if (!file) {
        if (!pathExists(disk)) return formats::DiskError{"the disk image does not exist"};
        if (file.error() == formats::FileError::NotARegularFile)
            return formats::DiskError{"the disk image is not a regular file"};
        return formats::DiskError{"the disk image cannot be opened"};
    }
    // Checked before reading, so that an oversized file is never loaded into memory.
    if (file->length() > kLargestImage)
        return formats::DiskError{"the file is larger than any disk image"};
    // Positions in readAt count from 1, so this reads the whole file.
    auto bytes = file->readAt(1, static_cast<std::size_t>(file->length()));
    if (!bytes) return formats::DiskError{"the disk image cannot be read"};
    auto image = formats::DiskImage::read(std::move(bytes).value());
    if (!image) return image.error();

    // The constructor is private, which std::make_unique cannot reach. The folder path starts
    // empty, meaning none has been made.
    return std::unique_ptr<DiskFolder>(new DiskFolder(disk, std::move(image).value(), {}));
}

DiskFolder::DiskFolder(std::filesystem::path disk, formats::DiskImage image,
                       std::filesystem::path folder)
    : disk_(std::move(disk)), image_(std::move(image)), folder_(std::move(folder)) {}

// Paths handed out by copyOf stop being valid here. A failed removal is ignored, as a destructor
// must not throw.
DiskFolder::~DiskFolder() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

// Can be called before each copy: once folder_ is set it does nothing. folder_ is set only on
// success, so a failure leaves the destructor nothing to remove and the next call tries again.
formats::DiskResult<codec::Done> DiskFolder::makeFolder() {
    if (!folder_.empty()) return codec::Done{};
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    if (error) return formats::DiskError{"there is no temporary folder for the disk's files"};
    // mkdtemp makes it readable by this user only.
    std::string pattern = (temporary / "tessel-disk-XXXXXX").string();
    // mkdtemp overwrites the X's in the buffer with the name it chose, so afterwards pattern holds
    // the real path.
    if (::mkdtemp(pattern.data()) == nullptr)
        return formats::DiskError{"no temporary folder can be made for the disk's files"};
    folder_ = pattern;
    return codec::Done{};
}

formats::DiskResult<std::filesystem::path> DiskFolder::copyOf(const formats::DiskFile& file) {
    if (const auto made = copies_.find({file.user, file.name}); made != copies_.end())
        return made->second;
    auto copy = copyOne(file);
    if (!copy) return copy;
    for (const formats::DiskFile& other : image_.files()) {
        if (other.user != file.user || other.name == file.name || !other.problem.empty() ||
            !formats::equalIgnoringAsciiCase(stemOf(other.name), stemOf(file.name)) ||
            copies_.contains({other.user, other.name}))
            continue;
        // A companion that cannot be copied is missed as a missing file beside it would be.
        std::ignore = copyOne(other);
    }
    return copy;
}

// Records a copy only once it is fully written, so a file that failed is tried afresh on the next
// request. The bytes are taken out first, so a file that cannot be read causes no folder to be
// made.
formats::DiskResult<std::filesystem::path> DiskFolder::copyOne(const formats::DiskFile& file) {
    auto bytes = image_.fileBytes(file);
    if (!bytes) return bytes.error();
    if (auto made = makeFolder(); !made) return made.error();
    auto folder = userFolders_.find(file.user);
    if (folder == userFolders_.end()) {
        std::filesystem::path made = folder_;
        if (file.user != 0) {
            // A user-0 file may already bear the folder's name.
            const std::string base = "user" + std::to_string(file.user);
            made = folder_ / base;
            // If "user3" is taken, user 3 gets "user3-2", then "user3-3" and so on.
            for (int n = 2; pathExists(made); ++n)
                made = folder_ / (base + "-" + std::to_string(n));
            std::error_code error;
            if (!std::filesystem::create_directory(made, error))
                return formats::DiskError{"no folder can be made for the files of user " +
                                          std::to_string(file.user)};
        }
        // Remembered because the folder now exists: searching again for the next file of this user
        // would step past it to a new one and part the companions.
        folder = userFolders_.emplace(file.user, made).first;
    }
    const std::string name = safeFileName(file.name);
    std::filesystem::path place = folder->second;
    // Two names of the disk that are made safe alike, or a user's folder of that name, keep their
    // names in folders of their own.
    for (int n = 2; pathExists(place / name); ++n) {
        place = folder->second / ("same-name-" + std::to_string(n));
        std::error_code error;
        if (!pathExists(place) && !std::filesystem::create_directory(place, error))
            return formats::DiskError{"no folder can be made for the copy of " + name};
    }
    const std::filesystem::path copy = place / name;
    if (!formats::replaceFile(copy, bytes.value()))
        return formats::DiskError{"the copy of " + name + " cannot be written"};
    copies_.emplace(std::make_pair(int{file.user}, file.name), copy);
    return copy;
}

}  // namespace tessel::selection
