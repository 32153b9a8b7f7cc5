/*
 * Starts one asynchronous read per font file and gathers the results in a shared record, whose
 * countdown tells the last callback to register everything. Holding the fonts back until then
 * keeps the library's order that of the list, whichever read ends first.
 */
#include "engine/text/FontFiles.h"

#include <memory>

#include "engine/host/Files.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace engine {

namespace {

// Kept alive by the callbacks that share it. `fonts` runs parallel to `files`, with null where a
// file failed, and `status` holds the first failure to arrive.
struct Reading {
    std::vector<FontFile> files;
    std::vector<std::shared_ptr<const Font>> fonts;
    std::size_t waiting = 0;
    Status status;
    std::function<void(const Status&)> done;
};

// Failed files pass a null font, which `FontLibrary::add` ignores. `done` runs last, so it finds
// the library filled.
void finish(Reading& reading, FontLibrary& library) {
    for (std::size_t index = 0; index < reading.files.size(); ++index) {
        const FontFile& file = reading.files[index];
        library.add(file.names, file.weight, reading.fonts[index]);
    }
    if (reading.done) {
        reading.done(reading.status);
    }
}

} // namespace

void loadFonts(const Owner& owner, Files& files, FontLibrary& library, std::vector<FontFile> fonts,
               std::function<void(const Status&)> done) {
    auto reading = std::make_shared<Reading>();
    reading->files = std::move(fonts);
    reading->fonts.resize(reading->files.size());
    reading->waiting = reading->files.size();
    reading->done = std::move(done);
    // Without files no callback would ever run, so `done` is called here, before `loadFonts`
    // returns.
    if (reading->waiting == 0) {
        finish(*reading, library);
        return;
    }
    for (std::size_t index = 0; index < reading->files.size(); ++index) {
        const std::string path = reading->files[index].path;
        files.readAsset(path, {&owner, [reading, index, path, &library](const Result<Bytes>& read) {
                                   if (read) {
                                       reading->fonts[index] = Font::load(*read);
                                   }
                                   // Later failures leave `status` alone, so the one reported is
                                   // the first to arrive, not the first in the list.
                                   if (!reading->fonts[index] && reading->status) {
                                       reading->status =
                                           read ? Failure::damaged(path + " is not a font")
                                                : read.failure();
                                   }
                                   if (--reading->waiting == 0) {
                                       finish(*reading, library);
                                   }
                               }});
    }
}

} // namespace engine
