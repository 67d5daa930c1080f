#include "engine/device/web/page_progress_files.h"

#include <emscripten/emscripten.h>

#include "engine/store/progress_transfer.h"

// clang-format off
EM_JS(void, se_page_download, (const char* name, const char* text), {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: 'text/plain'}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});
// Called during the tap's touch event, so the browser lets the page open its file picker. A
// file too big to be a progress file is not read at all.
EM_JS(void, se_page_pick_file, (int maxBytes), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.onchange = function() {
        var file = input.files && input.files[0];
        if (!file) return;
        if (file.size > maxBytes) {
            Module.ccall('se_progress_file_unreadable', null, ['string'], ['it is over 1 MiB']);
            return;
        }
        file.text().then(
            function(text) { Module.ccall('se_progress_file_picked', null, ['string'], [text]); },
            function(e) { Module.ccall('se_progress_file_unreadable', null, ['string'], [String(e)]); });
    };
    Module.seFileInput = input;  // the tests hand it a file
    input.click();
});
// clang-format on

namespace se {

namespace {

// The desk whose import the page's file picker answers (one picker at a time).
ProgressFileDesk* asking = nullptr;

}  // namespace

ProgressFileDevice pageProgressFiles() {
    ProgressFileDevice d;
    d.save = [](const std::string& text, std::string*) {
        se_page_download(kProgressFileName, text.c_str());
        return true;
    };
    d.pick = [](ProgressFileDesk& desk) {
        asking = &desk;
        se_page_pick_file(static_cast<int>(kMaxProgressFileBytes));
    };
    return d;
}

}  // namespace se

extern "C" {

EMSCRIPTEN_KEEPALIVE void se_progress_file_picked(const char* text) {
    if (se::asking) se::asking->imported(text);
}

EMSCRIPTEN_KEEPALIVE void se_progress_file_unreadable(const char* why) {
    if (se::asking) se::asking->unreadable(why);
}

}  // extern "C"
