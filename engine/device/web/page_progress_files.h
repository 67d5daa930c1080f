#pragma once
// The settings panel's progress file in a browser: the export is downloaded as a file (a Blob
// behind a link the page clicks), and the import is a file the player picks with the page's file
// input, read by the page and handed to the desk that asked for it.

#include "engine/script/progress_file_desk.h"

namespace se {

ProgressFileDevice pageProgressFiles();

}  // namespace se
